/*
 * Tests the command-line helpers. ValorLineaComando pulls a key's value out of a
 * semicolon-separated line. TapaValorEnLineaDelProceso overwrites a value inside the process
 * arguments saved by GuardaLineaDelProceso, while LineaDelProceso keeps returning the line as it
 * came. ObtieneParametroAdicional takes a bar-ended item from the extra parameter, and
 * ObtieneNombreServidor takes the host out of a server text.
 */
#include "platform/base/LineaDelProceso.h"
#include "services/LineaComando.h"

#include <gtest/gtest.h>

#include <QByteArrayList>

#include <vector>

namespace {

// Maps an absent key to "<ausente>", so a missing key can be told apart from an empty value.
QString valor(const QString& linea, const char* clave)
{
    return ValorLineaComando(linea, QString::fromLatin1(clave)).value_or(QStringLiteral("<ausente>"));
}

}

TEST(LineaComando, FindsKeysAnywhereWithoutRegardToCase)
{
    // Keys match at any position and regardless of case, and blanks around the value are trimmed.
    const QString linea = QStringLiteral("krim@ @server= SRV ; @DBNAME=GESTION;@usuario=sa;@Password=x;");
    EXPECT_EQ(valor(linea, "@Server"), "SRV");
    EXPECT_EQ(valor(linea, "@DbName"), "GESTION");
    EXPECT_EQ(valor(linea, "@Usuario"), "sa");
    EXPECT_EQ(valor(linea, "@Caja"), "<ausente>");
}

TEST(LineaComando, RemovesEveryEqualsSignAndBlanksAroundTheValue)
{
    // Every equals sign in the value is removed, not only the first: a=b==c becomes abc.
    EXPECT_EQ(valor(QStringLiteral("@Password=a=b==c;"), "@Password"), "abc");
    EXPECT_EQ(valor(QStringLiteral("@Server  =  SRV;"), "@Server"), "SRV");
    EXPECT_EQ(valor(QStringLiteral("@ParametroAdicional=;@Caja=1;"), "@ParametroAdicional"), "");
}

TEST(LineaComando, AKeyIsNotTakenFromALongerKey)
{
    // The match must cover the whole key, so @Usuario is not found inside @UsuarioLogeado.
    const QString linea = QStringLiteral("@UsuarioLogeado=JUAN;@Usuario=sa;");
    EXPECT_EQ(valor(linea, "@Usuario"), "sa");
    EXPECT_EQ(valor(linea, "@UsuarioLogeado"), "JUAN");
    EXPECT_EQ(valor(QStringLiteral("@UsuarioLogeado=JUAN;"), "@Usuario"), "<ausente>");
}

TEST(LineaComando, ALastPairWithoutSemicolonRunsToTheEnd)
{
    EXPECT_EQ(valor(QStringLiteral("@Usuario=sa;@Caja=12"), "@Caja"), "12");
    EXPECT_EQ(valor(QStringLiteral("@Usuario=sa;@Server=LONGSERVERNAME"), "@Server"), "LONGSERVERNAME");
}

// The arguments laid out as the kernel lays out a process's own: each ended
// by NUL, one after another, the program's name first.
TEST(LineaComando, ThePasswordIsOverwrittenInTheProcessArgumentsWhereverItLies)
{
    struct Caso {
        QByteArrayList antes, despues;
    };
    // The cases cover a value split across arguments, a detached =, mixed case, blanks, embedded
    // =, multibyte UTF-8, an invalid byte, a repeated key, a longer key and an empty value. Each
    // byte of the value gets one x, so ñandú, seven bytes in UTF-8, becomes seven x.
    const Caso casos[] = {
        {{"@Server=s;@Usuario=sa;@Password=Clave7;@Caja=1;"}, {"@Server=s;@Usuario=sa;@Password=xxxxxx;@Caja=1;"}},
        {{"@Usuario=sa;", "@Password=Clave7;", "@Caja=1;"}, {"@Usuario=sa;", "@Password=xxxxxx;", "@Caja=1;"}},
        {{"@Usuario=", "sa;", "@Password=", "Clave7;"}, {"@Usuario=", "sa;", "@Password=", "xxxxxx;"}},
        {{"@password", "=", "Clave7"}, {"@password", "=", "xxxxxx"}},
        {{"@PASSWORD = cla", "ve ;@Caja=1"}, {"@PASSWORD = xxx", "xx ;@Caja=1"}},
        {{"@Password==a=b=;"}, {"@Password==xxx=;"}},
        {{"@Password=ñandú;"}, {"@Password=xxxxxxx;"}},
        {{"@Password=", "cla\xffve;", "@Caja=1;"}, {"@Password=", "xxxxxxx", "@Caja=1;"}},
        {{"@Password=uno;@UsuarioLogeado=JUAN;@password=dos"}, {"@Password=xxx;@UsuarioLogeado=JUAN;@password=xxx"}},
        {{"@Passwords=no;@Password=;@Caja=1;"}, {"@Passwords=no;@Password=;@Caja=1;"}},
    };
    for (const Caso& caso : casos) {
        // argv points into area itself, so the overwrite is checked by comparing area afterwards.
        QByteArray area = "escaneo" + QByteArray(1, '\0');
        for (const QByteArray& argumento : caso.antes)
            area += argumento + '\0';
        std::vector<char*> argv;
        // Steps past each NUL-ended string to collect the start of the next.
        for (qsizetype i = 0; i < area.size(); i += qstrlen(area.data() + i) + 1)
            argv.push_back(area.data() + i);
        GuardaLineaDelProceso(int(argv.size()), argv.data());

        TapaValorEnLineaDelProceso(QStringLiteral("@Password"));
        const QByteArray enLinea = caso.antes.join(' ');
        EXPECT_EQ(area, "escaneo" + QByteArray(1, '\0') + caso.despues.join('\0') + '\0') << enLinea.toStdString();
        // LineaDelProceso still returns the saved arguments joined by spaces, not the overwritten
        // ones.
        EXPECT_EQ(LineaDelProceso(), QString::fromLocal8Bit(enLinea)) << "the kept line is the line as it came";
    }
    // Saves an empty argument list, so nothing keeps pointing into the destroyed area.
    GuardaLineaDelProceso(0, nullptr);
}

TEST(ParametroAdicional, TakesTheValueUpToTheBar)
{
    EXPECT_EQ(ObtieneParametroAdicional(QStringLiteral("Opcion:Cuenta1,Cpte2,Accion1|"), QStringLiteral("Opcion:")),
              "Cuenta1,Cpte2,Accion1");
    // The key is matched case-insensitively among bar-ended items, and blanks around the value are
    // trimmed.
    EXPECT_EQ(ObtieneParametroAdicional(QStringLiteral("Otro:x|OPCION: 1001,FC,1 |Mas:y|"), QStringLiteral("Opcion:")),
              "1001,FC,1");
    // As in ValorLineaComando, equals signs are removed from the value.
    EXPECT_EQ(ObtieneParametroAdicional(QStringLiteral("Modo=a=b|"), QStringLiteral("Modo")), "ab");
}

TEST(ParametroAdicional, MissingKeyOrMissingBar)
{
    EXPECT_EQ(ObtieneParametroAdicional(QStringLiteral("Otro:x|"), QStringLiteral("Opcion:")), "");
    EXPECT_EQ(ObtieneParametroAdicional(QString(), QStringLiteral("Opcion:")), "");
    // With no closing bar, the value runs to the end of the text.
    EXPECT_EQ(ObtieneParametroAdicional(QStringLiteral("Opcion:1001,FC,1"), QStringLiteral("Opcion:")), "1001,FC,1");
}

TEST(NombreServidor, KeepsTheHostBetweenSlashAndColon)
{
    EXPECT_EQ(ObtieneNombreServidor(QStringLiteral("tcp/HOST:1433")), "HOST");
    EXPECT_EQ(ObtieneNombreServidor(QStringLiteral("a/b:c")), "b");
    EXPECT_EQ(ObtieneNombreServidor(QStringLiteral("b:c")), "b");
    EXPECT_EQ(ObtieneNombreServidor(QStringLiteral("b")), "b");
    // The host starts after the first slash and ends at a colon; a second slash stays in the name.
    EXPECT_EQ(ObtieneNombreServidor(QStringLiteral("a/b/c")), "b/c");
}
