/*
 * Tests Ejecutar, which runs a CP1252 SQL script against the SQLite test base in batches split by
 * separator lines. It repeats the batches that failed in later passes, logs errors to a
 * Script*.TXT file in carpetaTemporal and announces them unless the run is automatic. The fixture
 * writes each script and runs it through corre. It passes autorizado by reference, so a test can
 * see whether the drop guard authorised the caller. Some tests replace the executor with a lambda
 * to fake server errors or record what is sent. The last tests check DibujaProgreso and
 * TextoProgreso.
 */
#include "support/modulo/BaseDePrueba.h"

#include "platform/base/ArchivoSeguro.h"
#include "platform/base/Cp1252.h"
#include "platform/data/ConexionDatos.h"
#include "services/Modulo.h"
#include "services/Objetos.h"
#include "services/ProgresoScript.h"
#include "services/ScriptSQL.h"
#include "support/VariableTemporal.h"

#include <QDir>
#include <QLabel>
#include <QWidget>

namespace {

// A row of 112 asterisks frames each section of the error log.
const QString Estrellas(112, u'*');

class ScriptSQLTest : public BaseDePrueba {
protected:
    // Every test runs against an open main connection.
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        conectaPrincipal();
    }

    // Writes the script (lines joined by CR LF) and runs it in the given mode.
    void corre(const QStringList& lineas, bool ifNotExists = false, const QString& nombre = QStringLiteral("script.sql"),
               const QString& filtro = QString())
    {
        // The path is kept so that a test can run the same file again with other arguments.
        ruta = dir.filePath(nombre);
        // A CR LF follows the last line too, as in a file saved by an editor.
        EscribeArchivoCompleto(ruta, ACp1252(lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        // autorizado is passed as a member, so any change Ejecutar makes to it stays visible to
        // the test.
        Ejecutar(ruta, nullptr, filtro, autorizado, ifNotExists);
    }

    bool existe(const QString& objeto)
    {
        // The object is looked up by exact name in sqlite_master.
        return cuenta(QStringLiteral("sqlite_master WHERE name = '") + objeto + QStringLiteral("'")) == 1;
    }

    QStringList logs() const
    {
        // Only files matching Script*.TXT count as run logs.
        return QDir(carpetaTemporal).entryList({QStringLiteral("Script*.TXT")}, QDir::Files);
    }

    QString textoLog() const
    {
        // Exactly one log is expected per run. carpetaTemporal is joined to the file name with no
        // separator, so it must end in one.
        EXPECT_EQ(logs().size(), 1);
        return DeCp1252(LeeArchivoCompleto(carpetaTemporal + logs().value(0)));
    }

    QString ruta;
    bool autorizado = false;
};

TEST_F(ScriptSQLTest, ALaterPassRunsOnlyTheBatchesThatFailed)
{
    ejecuta(QStringLiteral("CREATE TABLE T_UNA (A INTEGER)"));
    // Pass one fails the insert into the table that does not exist yet, then creates that table
    // and inserts into T_UNA. A line of just "/" with blanks separates batches like GO does.
    corre({QStringLiteral("INSERT INTO T_DESPUES (A) VALUES (1)"), QStringLiteral("GO"),
           QStringLiteral("CREATE TABLE T_DESPUES (A INTEGER)"), QStringLiteral(" / "),
           QStringLiteral("INSERT INTO T_UNA (A) VALUES (1)")});

    EXPECT_EQ(cuenta(QStringLiteral("T_DESPUES")), 1);
    // A count of one shows the later pass did not run the T_UNA insert again.
    EXPECT_EQ(cuenta(QStringLiteral("T_UNA")), 1);
    // A missing object is expected on the way: not logged, not announced.
    EXPECT_TRUE(textoLog().isEmpty());
    EXPECT_TRUE(dialogos->avisos.empty());
}

// SQLite cannot give these server errors: a server that answers each batch
// "FALLA n" with native error n (once, for "FALLA n UNA VEZ") stands in.
TEST_F(ScriptSQLTest, ToleratedServerErrorsAreNotLoggedAndOnlyMissingObjectsRepeat)
{
    QStringList enviados;
    QStringList yaFallaron;
    const EjecutaSentencia servidor = [&](ConexionDatos& c, const QString& sql) {
        const QString texto = sql.trimmed();
        enviados << texto;
        // Errors are cleared first, so only this batch's error is in the collection when Ejecutar
        // looks at it.
        c.Conexion().Errors().Clear();
        const bool unaVez = texto.endsWith(QStringLiteral("UNA VEZ"));
        // A "UNA VEZ" batch fails only the first time it is sent. After that it succeeds without
        // doing anything.
        if (unaVez && yaFallaron.contains(texto))
            return;
        yaFallaron << texto;
        ErrorDatos e;
        e.Number = NumeroError::ErrorDelServidor;
        // The native number is the second word: "FALLA 2627" fails with 2627.
        e.NativeError = texto.section(u' ', 1, 1).toLong();
        e.Description = QStringLiteral("error %1 del servidor").arg(e.NativeError);
        c.Conexion().Errors().Agrega(e);
        // The error is added to the connection's collection and also thrown, as the real executor
        // would report it.
        throw Err(e.Number, e.Description);
    };
    ruta = dir.filePath(QStringLiteral("tolerados.sql"));
    EscribeArchivoCompleto(ruta, ACp1252(QStringLiteral("FALLA 1779\r\nGO\r\nFALLA 1781\r\nGO\r\nFALLA 1913\r\nGO\r\n"
                                                       "FALLA 2714\r\nGO\r\nFALLA 2729\r\nGO\r\n"
                                                       "FALLA 208 UNA VEZ\r\nGO\r\nFALLA 2627\r\n")));
    // The answer closes the announcement that 2627 triggers.
    dialogos->responde(Resultado::Aceptar);
    // The fake server replaces the real executor for every batch.
    Ejecutar(ruta, nullptr, QString(), autorizado, false, servidor);

    // The missing object asks for a second pass, which sends only the
    // batches that failed; the tolerated numbers never reach the log.
    EXPECT_EQ(enviados.count(QStringLiteral("FALLA 208 UNA VEZ")), 2);
    // 1779 is tolerated, yet it failed, so the second pass sends it again.
    EXPECT_EQ(enviados.count(QStringLiteral("FALLA 1779")), 2);
    const QString log = textoLog();
    EXPECT_EQ(log.count(QStringLiteral("  Error ")), 2);  // 2627, once per pass
    EXPECT_TRUE(log.contains(QStringLiteral("  Error 2627 error 2627 del servidor")));
    for (const char* tolerado : {"1779", "1781", "1913", "2714", "2729", "208"})
        EXPECT_FALSE(log.contains(QStringLiteral("Error ") + QLatin1String(tolerado))) << tolerado;
}

// The demo session counts rows, so the run gives it back counting them.
TEST_F(ScriptSQLTest, TheSessionCountsRowsAgainAfterThePasses)
{
    // The recorded list shows every batch and any statement Ejecutar adds, in order.
    QStringList enviados;
    ruta = dir.filePath(QStringLiteral("cuenta.sql"));
    EscribeArchivoCompleto(ruta, ACp1252(QStringLiteral("CREATE TABLE T_CUENTA (A INTEGER)\r\nGO\r\n"
                                                       "INSERT INTO T_CUENTA (A) VALUES (1)\r\n")));
    Ejecutar(ruta, nullptr, QString(), autorizado, false, [&](ConexionDatos& c, const QString& sql) {
        enviados << sql.trimmed();
        c.Ejecuta(sql);
    });
    // Ejecutar sends SET NOCOUNT OFF last, through the same executor.
    EXPECT_EQ(enviados, (QStringList{QStringLiteral("CREATE TABLE T_CUENTA (A INTEGER)"),
                                     QStringLiteral("INSERT INTO T_CUENTA (A) VALUES (1)"),
                                     QStringLiteral("SET NOCOUNT OFF")}));
    EXPECT_EQ(cuenta(QStringLiteral("T_CUENTA")), 1);
    EXPECT_TRUE(dialogos->avisos.empty());
}

TEST_F(ScriptSQLTest, TheStatisticsFormatRunsOnlyInASecondPass)
{
    // Created alone, the statistics format is skipped: with nothing failed there is no second
    // pass.
    corre({QStringLiteral("CREATE TABLE FMT_ESTADISTICAFH (A INTEGER)")});
    EXPECT_FALSE(existe(QStringLiteral("FMT_ESTADISTICAFH")));

    // The insert fails for lack of T_LUEGO, and that failure forces the second pass in which the
    // format is created.
    corre({QStringLiteral("INSERT INTO T_LUEGO (A) VALUES (1)"), QStringLiteral("GO"),
           QStringLiteral("CREATE TABLE FMT_ESTADISTICAFH (A INTEGER)"), QStringLiteral("GO"),
           QStringLiteral("CREATE TABLE T_LUEGO (A INTEGER)")});
    EXPECT_TRUE(existe(QStringLiteral("FMT_ESTADISTICAFH")));
    EXPECT_EQ(cuenta(QStringLiteral("T_LUEGO")), 1);
}

TEST_F(ScriptSQLTest, DropsAreNotRepeatedSoObjectsOfTheFirstPassSurvive)
{
    // In automatic mode no dialog is shown.
    Modulo().ParametroAdicional = QStringLiteral("Automatica");
    // The drop fails on the first pass because the view does not exist yet. If it ran again on the
    // second pass, it would delete the view the first pass created.
    corre({QStringLiteral("INSERT INTO T_LUEGO (A) VALUES (1)"), QStringLiteral("GO"),
           QStringLiteral("drop view V_NUEVA"), QStringLiteral("GO"),
           QStringLiteral("CREATE VIEW V_NUEVA AS SELECT 1 AS X"), QStringLiteral("GO"),
           QStringLiteral("CREATE TABLE T_LUEGO (A INTEGER)")});
    EXPECT_EQ(cuenta(QStringLiteral("T_LUEGO")), 1);
    EXPECT_TRUE(existe(QStringLiteral("V_NUEVA")));
}

TEST_F(ScriptSQLTest, LowerCaseGoIsSentAndTheFailureIsLoggedAndOffered)
{
    // Nothing may really be opened while the test runs.
    VariableTemporal sinProgramas("PATH", dir.path().toLocal8Bit());
    // A lower-case go is not a separator in this mode, so all three lines go as one batch, and
    // that batch fails.
    corre({QStringLiteral("CREATE TABLE T_A (A INTEGER)"), QStringLiteral("go"),
           QStringLiteral("CREATE TABLA MAL (A)")});

    // The log layout is a frame of stars, a line containing " - ", the error line, stars, the
    // batch text and stars.
    const QStringList lineas = textoLog().split(QStringLiteral("\r\n"));
    ASSERT_GE(lineas.size(), 9);
    EXPECT_EQ(lineas[0], Estrellas);
    EXPECT_TRUE(lineas[1].contains(QStringLiteral(" - ")));
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("  Error "))) << lineas[2].toStdString();
    EXPECT_EQ(lineas[3], Estrellas);
    // The batch text ends in CR LF, which leaves one empty line before the closing stars.
    EXPECT_EQ(lineas.mid(4, 4), (QStringList{QStringLiteral("CREATE TABLE T_A (A INTEGER)"), QStringLiteral("go"),
                                             QStringLiteral("CREATE TABLA MAL (A)"), QString()}));
    EXPECT_EQ(lineas[8], Estrellas);

    ASSERT_EQ(dialogos->avisos.size(), 1u);
    // The announcement names the log file by its full path.
    EXPECT_EQ(dialogos->avisos[0].mensaje,
              QStringLiteral("Se detectaron errores, consulte el archivo ") + carpetaTemporal + logs().value(0));
    EXPECT_EQ(dialogos->avisos[0].botones, Botones::SoloAceptar);
}

TEST_F(ScriptSQLTest, AnAutomaticRunLogsWithoutAnnouncing)
{
    Modulo().ParametroAdicional = QStringLiteral("Automatica");
    // An automatic run still writes the failure to the log.
    corre({QStringLiteral("CREATE TABLA MAL (A)")});
    EXPECT_TRUE(textoLog().contains(QStringLiteral("CREATE TABLA MAL (A)")));
    EXPECT_TRUE(dialogos->avisos.empty());
}

TEST_F(ScriptSQLTest, ObjectsThatAlreadyExistAreNotLogged)
{
    ejecuta(QStringLiteral("CREATE TABLE T_EXISTE (A INTEGER)"));
    // The "already exists" error is neither logged nor announced.
    corre({QStringLiteral("CREATE TABLE T_EXISTE (A INTEGER)")});
    EXPECT_TRUE(textoLog().isEmpty());
    EXPECT_TRUE(dialogos->avisos.empty());
}

TEST_F(ScriptSQLTest, AWrongAccessCodeStopsTheScriptBeforeAnythingRuns)
{
    ejecuta(QStringLiteral("CREATE TABLE T_VIEJA (A INTEGER)"));
    // This code differs from the accepted one only in case, and the comparison refuses it.
    dialogos->responde(QStringLiteral("krim@"));
    // The guard scans the whole script for "drop table" before any batch runs, so the CREATE in
    // the first batch never happens.
    corre({QStringLiteral("CREATE TABLE T_C (A INTEGER)"), QStringLiteral("GO"), QStringLiteral("drop table T_VIEJA")});

    ASSERT_EQ(dialogos->avisos.size(), 2u);
    EXPECT_EQ(dialogos->avisos[0].tipo, QStringLiteral("InputBox"));
    EXPECT_EQ(dialogos->avisos[0].mensaje,
              QStringLiteral("drop table T_VIEJA\r\nIngresa la Clave para permitir ejecutar este comando.."));
    EXPECT_EQ(dialogos->avisos[0].titulo, QStringLiteral("Atencion"));
    EXPECT_EQ(dialogos->avisos[1].mensaje,
              QStringLiteral("SE HA DETECTADO UN COMANDO DE ELIMINACION DE TABLA... NO ESTA PERMITIDO LA EJECUCION "
                             "DE ESTOS COMANDOS...\r\nOPERACION ABORTADA!!!"));
    EXPECT_EQ(dialogos->avisos[1].botones, Botones::IconoCritico);
    EXPECT_EQ(dialogos->avisos[1].titulo, QStringLiteral("ATENCION!"));
    EXPECT_FALSE(existe(QStringLiteral("T_C")));
    EXPECT_TRUE(existe(QStringLiteral("T_VIEJA")));
    EXPECT_FALSE(autorizado);
}

TEST_F(ScriptSQLTest, TheRightCodeAuthorisesTheRestAndTheCaller)
{
    ejecuta(QStringLiteral("CREATE TABLE T_VIEJA (A INTEGER)"));
    ejecuta(QStringLiteral("CREATE TABLE T_OTRA (A INTEGER)"));
    // One right answer covers every drop in the script.
    dialogos->responde(QStringLiteral("KRIM@"));
    corre({QStringLiteral("drop table T_VIEJA"), QStringLiteral("GO"), QStringLiteral("drop table T_OTRA")});

    EXPECT_EQ(dialogos->avisos.size(), 1u);
    // The authorisation is handed back to the caller through the reference.
    EXPECT_TRUE(autorizado);
    EXPECT_FALSE(existe(QStringLiteral("T_VIEJA")));
    EXPECT_FALSE(existe(QStringLiteral("T_OTRA")));
}

TEST_F(ScriptSQLTest, TheGuardIsCaseSensitiveAndOffWhenAuthorised)
{
    ejecuta(QStringLiteral("CREATE TABLE T_VIEJA (A INTEGER)"));
    ejecuta(QStringLiteral("CREATE TABLE T_OTRA (A INTEGER)"));
    // The guard matches only lower case, so "DROP TABLE" runs without a prompt.
    corre({QStringLiteral("DROP TABLE T_VIEJA")});
    EXPECT_FALSE(existe(QStringLiteral("T_VIEJA")));

    // An already authorised caller is not asked again.
    autorizado = true;
    corre({QStringLiteral("drop table T_OTRA")});
    EXPECT_FALSE(existe(QStringLiteral("T_OTRA")));
    EXPECT_TRUE(dialogos->avisos.empty());
}

TEST_F(ScriptSQLTest, CommentLinesAndTheByteOrderMarkAreNeverSent)
{
    ejecuta(QStringLiteral("CREATE TABLE T_VIEJA (A INTEGER)"));
    ruta = dir.filePath(QStringLiteral("bom.sql"));
    // The raw bytes are written without ACp1252, so the file starts with a UTF-8 byte order mark.
    EscribeArchivoCompleto(ruta, "\xEF\xBB\xBF" "CREATE TABLE T_BOM (A INTEGER)\r\nGO\r\n"
                                 "   -- drop table T_VIEJA\r\n"
                                 "CREATE TABLE T_COM (A INTEGER) -- comentario\r\n");
    Ejecutar(ruta, nullptr, QString(), autorizado, false);

    EXPECT_TRUE(existe(QStringLiteral("T_BOM")));
    EXPECT_TRUE(existe(QStringLiteral("T_COM")));
    EXPECT_TRUE(existe(QStringLiteral("T_VIEJA")));
    EXPECT_TRUE(dialogos->avisos.empty());
    EXPECT_TRUE(textoLog().isEmpty());
}

TEST_F(ScriptSQLTest, PlaceholdersAreFilledCaseSensitively)
{
    ejecuta(QStringLiteral("CREATE TABLE T_MARCAS (D TEXT, N TEXT, MAS TEXT, MENOS TEXT, BASE TEXT, OTRA TEXT)"));
    // Markers are replaced only in upper case, so <date> is stored as written.
    corre({QStringLiteral("INSERT INTO T_MARCAS VALUES ('<DATE>', '<NOW>', '<DATE+YEAR>', '<DATE-YEAR>', "
                          "'<DATABASE>', '<date>')")});

    const QDate hoy = QDate::currentDate();
    const auto dia = [](const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
    // Only the yyyy-MM-dd prefix is compared, whatever time part follows.
    EXPECT_TRUE(valor(QStringLiteral("SELECT D FROM T_MARCAS")).toString().startsWith(dia(hoy)));
    EXPECT_TRUE(valor(QStringLiteral("SELECT N FROM T_MARCAS")).toString().startsWith(dia(hoy)));
    EXPECT_TRUE(valor(QStringLiteral("SELECT MAS FROM T_MARCAS")).toString().startsWith(dia(hoy.addYears(1))));
    EXPECT_TRUE(valor(QStringLiteral("SELECT MENOS FROM T_MARCAS")).toString().startsWith(dia(hoy.addYears(-1))));
    // <DATABASE> becomes the base file name in upper case.
    EXPECT_EQ(valor(QStringLiteral("SELECT BASE FROM T_MARCAS")).toString(), archivoBase.toUpper());
    EXPECT_EQ(valor(QStringLiteral("SELECT OTRA FROM T_MARCAS")).toString(), QStringLiteral("<date>"));
}

TEST_F(ScriptSQLTest, AFilterRunsOnlyTheBatchesThatHoldIt)
{
    // Only batches containing the filter text run. The match is case-sensitive, so t_si_no is
    // skipped.
    corre({QStringLiteral("CREATE TABLE T_SI (A INTEGER)"), QStringLiteral("GO"),
           QStringLiteral("CREATE TABLE T_NO (A INTEGER)"), QStringLiteral("GO"),
           QStringLiteral("CREATE TABLE t_si_no (A INTEGER)")},
          false, QStringLiteral("script.sql"), QStringLiteral("T_SI"));
    EXPECT_TRUE(existe(QStringLiteral("T_SI")));
    EXPECT_FALSE(existe(QStringLiteral("T_NO")));
    EXPECT_FALSE(existe(QStringLiteral("t_si_no")));
}

TEST_F(ScriptSQLTest, TheAccountsViewOfAViewsScriptIsTheSuitesOwn)
{
    const QStringList vista{QStringLiteral("CREATE VIEW dbo.SS_MA_CUENTAS AS SELECT 1 AS X")};
    // In any script not named VISTAS.sql, the view is created as the script wrote it, with its
    // single row.
    corre(vista, false, QStringLiteral("otro.sql"));
    EXPECT_EQ(cuenta(QStringLiteral("SS_MA_CUENTAS")), 1);

    ejecuta(QStringLiteral("DROP VIEW SS_MA_CUENTAS"));
    corre(vista, false, QStringLiteral("VISTAS.sql"));
    // In VISTAS.sql the view is given the suite's own definition, which has as many rows as
    // MA_CUENTAS.
    EXPECT_EQ(cuenta(QStringLiteral("SS_MA_CUENTAS")), cuenta(QStringLiteral("MA_CUENTAS")));
    EXPECT_FALSE(valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'SS_MA_CUENTAS'"))
                     .toString()
                     .contains(QStringLiteral("MA_CUENTAS_USUARIOS")));

    ejecuta(QStringLiteral("DROP VIEW SS_MA_CUENTAS"));
    // With confidentiality on, the definition becomes a join on the user's group.
    ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = 'SI' WHERE Clave = 'SS_CONFIDENCIALIDAD'"));
    corre(vista, false, QStringLiteral("VISTAS.sql"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'SS_MA_CUENTAS'"))
                    .toString()
                    .contains(QStringLiteral("MA_CUENTAS_USUARIOS.GrupoUser = TA_USUARIOS.Grupo")));
}

TEST_F(ScriptSQLTest, AMissingScriptGoesToTheErrorRoutine)
{
    dialogos->responde(Resultado::Abortar);
    // A missing file is reported as error 53 under the routine "Ejecutar".
    Ejecutar(dir.filePath(QStringLiteral("no-existe.sql")), nullptr, QString(), autorizado, false);
    ASSERT_EQ(dialogos->avisos.size(), 1u);
    EXPECT_TRUE(dialogos->avisos[0].mensaje.startsWith(QStringLiteral("Ha ocurrido el Siguiente Error (53)")));
    EXPECT_TRUE(dialogos->avisos[0].titulo.endsWith(QStringLiteral(" - Ejecutar Aviso al operador!!! ")));

    dialogos->responde(Resultado::Ignorar);
    // Ignorar also ends the call after a single dialog, with no retry.
    Ejecutar(dir.filePath(QStringLiteral("no-existe.sql")), nullptr, QString(), autorizado, false);
    EXPECT_EQ(dialogos->avisos.size(), 2u);
}

TEST_F(ScriptSQLTest, IfNotExistsBlocksAreJoinedByBlanksAndErrorsAsked)
{
    dialogos->responde(Resultado::No);
    // In this mode lines up to a go are joined with blanks, so "CREATE TABLE" and "T_INE (A
    // INTEGER)" form one statement. Each of the three following blocks fails.
    corre({QStringLiteral("CREATE TABLE"), QStringLiteral("T_INE (A INTEGER)"), QStringLiteral("go"),
           QStringLiteral("IF NOT EXISTS (SELECT 1 FROM T_INE) INSERT INTO T_FALTA1 VALUES (1)"),
           QStringLiteral("IF NOT EXISTS (SELECT 1 FROM T_INE) INSERT INTO T_FALTA2 VALUES (1)"),
           QStringLiteral("IF NOT EXISTS (SELECT 1 FROM T_INE) INSERT INTO T_FALTA3 VALUES (1)")},
          true);

    EXPECT_TRUE(existe(QStringLiteral("T_INE")));
    // The first failure asks whether to keep showing errors, and No hides the middle one. The last
    // block is still reported.
    ASSERT_EQ(dialogos->avisos.size(), 2u);
    EXPECT_TRUE(dialogos->avisos[0].mensaje.startsWith(QStringLiteral("Ocurrio el siguiente error ")));
    EXPECT_TRUE(dialogos->avisos[0].mensaje.endsWith(
        QStringLiteral("\r\n- De continuar los errores, desea seguir visualizandolos?")));
    EXPECT_EQ(dialogos->avisos[0].botones, Botones::SiNo);
    EXPECT_EQ(dialogos->avisos[0].titulo, QStringLiteral("Atencion"));
    // The last block, at the end of the file, is reported in a plain box.
    EXPECT_EQ(dialogos->avisos[1].botones, Botones::SoloAceptar);
    EXPECT_TRUE(dialogos->avisos[1].titulo.isEmpty());
    // Errors in this mode are shown, not logged.
    EXPECT_TRUE(textoLog().isEmpty());
}

TEST_F(ScriptSQLTest, InIfNotExistsModeOnlyLowerCaseGoIsSkipped)
{
    // A lower-case go is skipped even with blanks before it.
    corre({QStringLiteral("CREATE TABLE T_GO (A INTEGER)"), QStringLiteral("  go")}, true);
    EXPECT_TRUE(existe(QStringLiteral("T_GO")));
    EXPECT_TRUE(dialogos->avisos.empty());

    // An upper-case GO is sent as part of the statement, which makes it fail.
    corre({QStringLiteral("CREATE TABLE T_GO2 (A INTEGER)"), QStringLiteral("GO")}, true);
    EXPECT_FALSE(existe(QStringLiteral("T_GO2")));
    EXPECT_EQ(dialogos->avisos.size(), 1u);
}

TEST_F(ScriptSQLTest, AWindowWithAStatusBoxShowsTheProgress)
{
    QWidget ventana;
    auto* estado = new QLabel(&ventana);
    estado->setObjectName(QStringLiteral("picStatus"));
    // Without a window there is no progress.
    corre({QStringLiteral("CREATE TABLE T_VENTANA (A INTEGER)")});
    EXPECT_TRUE(dialogos->progreso.empty());

    // A window with a child named picStatus gets progress reports, which reach the dialogs.
    Ejecutar(ruta, &ventana, QString(), autorizado, false);
    QStringList textos;
    for (const auto& [texto, fraccion] : dialogos->progreso)
        textos << texto.left(texto.lastIndexOf(u' '));
    EXPECT_EQ(textos.join(u'|'), QStringLiteral("Analizando Script 0|Ciclo: 1(0 de 0)"));
}

TEST(DibujaProgreso, RemembersTheLastValueAndHandsTheTextAndShareToTheDialogs)
{
    ConDialogosGuionados dialogos;
    QObject caja;
    // 50 of 100 shows 50% with a share of 0.5.
    DibujaProgreso(&caja, 50, 100, false, QStringLiteral("Ciclo"));
    // -1 repeats the last value given.
    DibujaProgreso(&caja, -1, 200, false, QStringLiteral("Ciclo"));
    // 0 is not exact, so it shows 1% while the share stays 0.
    DibujaProgreso(&caja, 0, 100, false, QStringLiteral("Ciclo"));
    // Without a box the value is only remembered.
    DibujaProgreso(nullptr, 30, 100, false, QStringLiteral("Ciclo"));
    // -1 reuses the 30 stored without a box, and here it is drawn.
    DibujaProgreso(&caja, -1, 100, true, QStringLiteral("Ciclo"));
    EXPECT_EQ(dialogos->progreso, (std::vector<std::pair<QString, double>>{{QStringLiteral("Ciclo 50%"), 0.5},
                                                                          {QStringLiteral("Ciclo 25%"), 0.25},
                                                                          {QStringLiteral("Ciclo 1%"), 0},
                                                                          {QStringLiteral("Ciclo 30%"), 0.3}}));
}

TEST(DibujaProgreso, TheEndsShowAsOneAndNinetyNineUnlessExact)
{
    // Unless exact, the ends show 1% and 99%, and any value in between is rounded into that range,
    // so 0.996 gives 99% and 0.004 gives 1%.
    EXPECT_EQ(TextoProgreso(QStringLiteral("Ciclo"), 0, false), QStringLiteral("Ciclo 1%"));
    EXPECT_EQ(TextoProgreso(QStringLiteral("Ciclo"), 1, false), QStringLiteral("Ciclo 99%"));
    EXPECT_EQ(TextoProgreso(QStringLiteral("Ciclo"), 0, true), QStringLiteral("Ciclo 0%"));
    EXPECT_EQ(TextoProgreso(QStringLiteral("Ciclo"), 1, true), QStringLiteral("Ciclo 100%"));
    EXPECT_EQ(TextoProgreso(QStringLiteral("Ciclo"), 0.5, false), QStringLiteral("Ciclo 50%"));
    EXPECT_EQ(TextoProgreso(QStringLiteral("Ciclo"), 0.996, false), QStringLiteral("Ciclo 99%"));
    EXPECT_EQ(TextoProgreso(QStringLiteral("Ciclo"), 0.004, false), QStringLiteral("Ciclo 1%"));
}

}
