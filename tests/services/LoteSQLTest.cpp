/*
 * Tests GActualizarDatoScript, which sends a list of statements as one transaction on the main
 * connection, and TextoErroresServidor, which formats server errors. The fixture creates T_LOTE
 * with a primary key and a CHECK that rejects 'malo', so the tests can provoke a duplicate key
 * (2627) and a constraint failure (547). Each run's outputs land in the fixture's members, preset
 * to values that show whether the routine wrote them. Failures are checked through the recorded
 * dialogs and the AUX_ERR row the routine writes.
 */
#include "support/modulo/BaseDePrueba.h"

#include "platform/objects/Sistema.h"
#include "services/LoteSQL.h"

#include <QDateTime>

namespace {

// Statements in the batch text are separated by a bare carriage return.
const QString CR = QStringLiteral("\r");

class LoteSQLTest : public BaseDePrueba {
protected:
    void SetUp() override
    {
        BaseDePrueba::SetUp();
        conectaPrincipal();
        ejecuta(QStringLiteral("CREATE TABLE T_LOTE (A INTEGER PRIMARY KEY, B TEXT CHECK (B <> 'malo'))"));
    }

    static QString inserta(int a, const QString& b)
    {
        // b goes into the statement unescaped, so it must not contain a quote.
        return QStringLiteral("INSERT INTO T_LOTE (A, B) VALUES (%1, '%2')").arg(a).arg(b);
    }

    // Runs the batch with every flag as given; the outputs land in the members.
    void corre(const QStringList& sentencias, bool silencio2627 = false, bool silencio547 = false,
               bool mostrar = true)
    {
        GActualizarDatoScript(sentencias, hayError, numero, silencio2627, silencio547, textoLote, mensaje, mostrar);
    }

    // Reads one column of the error row from the main database.
    QVariant errorRegistrado(const QString& columna) { return valor(QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM AUX_ERR")); }

    // Preset to values the routine would not leave behind, so each test can tell whether the
    // routine wrote the output.
    bool hayError = true;
    int32_t numero = 99;
    QString textoLote = QStringLiteral("previo");
    QString mensaje;
};

TEST_F(LoteSQLTest, ACleanBatchCommitsAndLeavesNoErrorRow)
{
    corre({QString(), inserta(1, QStringLiteral("a")), QStringLiteral("  "), inserta(2, QStringLiteral("b"))});

    EXPECT_FALSE(hayError);
    EXPECT_EQ(numero, 0);
    // The text opens with BEGIN TRANSACTION; the blank entries add only extra CRs, no statements.
    EXPECT_EQ(textoLote, QStringLiteral("BEGIN TRANSACTION ") + CR + CR + CR + inserta(1, QStringLiteral("a")) + CR +
                             inserta(2, QStringLiteral("b")) + CR);
    EXPECT_EQ(cuenta(QStringLiteral("T_LOTE")), 2);  // seen from another connection: committed
    EXPECT_EQ(cuenta(QStringLiteral("AUX_ERR")), 0);
    EXPECT_TRUE(dialogos->avisos.empty());
}

TEST_F(LoteSQLTest, OnlyBlankEntriesSendNothing)
{
    corre({QString(), QStringLiteral("   ")});
    EXPECT_FALSE(hayError);
    // With nothing to send, hayError is cleared but numero and textoLote keep their presets.
    EXPECT_EQ(numero, 99);
    EXPECT_EQ(textoLote, QStringLiteral("previo"));
    EXPECT_EQ(cuenta(QStringLiteral("AUX_ERR")), 0);
}

TEST_F(LoteSQLTest, ADuplicateKeyRollsBackTheWholeBatchAndIsReported)
{
    ejecuta(inserta(1, QStringLiteral("a")));
    // One minute of slack on the lower bound for the logged date.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-60);
    corre({inserta(2, QStringLiteral("b")), inserta(1, QStringLiteral("otra"))});

    EXPECT_TRUE(hayError);
    EXPECT_EQ(numero, 2627);
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("2627 : "))) << mensaje.toStdString();
    EXPECT_TRUE(mensaje.endsWith(QStringLiteral("\r\n")));
    // A single error gives a single line, ended by one CRLF.
    EXPECT_EQ(mensaje.count(QStringLiteral("\r\n")), 1);
    // Row 2 was rolled back together with the failing insert.
    EXPECT_EQ(cuenta(QStringLiteral("T_LOTE")), 1);

    ASSERT_EQ(dialogos->avisos.size(), 1u);
    EXPECT_EQ(dialogos->avisos[0].mensaje, mensaje);
    EXPECT_EQ(dialogos->avisos[0].botones, 16);
    EXPECT_EQ(dialogos->avisos[0].titulo, QStringLiteral("Aviso al Operador!"));

    ASSERT_EQ(cuenta(QStringLiteral("AUX_ERR")), 1);
    EXPECT_EQ(errorRegistrado(QStringLiteral("Proceso")).toString(), Sistema().NombreEjecutable());
    EXPECT_EQ(errorRegistrado(QStringLiteral("Error")).toInt(), 2627);
    const QString descripcion = errorRegistrado(QStringLiteral("Descripcion")).toString();
    // The description is stored padded to 250 characters.
    EXPECT_EQ(descripcion.size(), 250);
    EXPECT_EQ(descripcion.trimmed(), mensaje.trimmed());
    // The logged SQL is the whole batch text.
    EXPECT_EQ(errorRegistrado(QStringLiteral("SQL")).toString(), textoLote);
    EXPECT_EQ(errorRegistrado(QStringLiteral("PC")).toString(), Sistema().NombreMaquina());
    EXPECT_EQ(errorRegistrado(QStringLiteral("Usuario")).toString(), QStringLiteral("demo"));
    const QDateTime fecha = errorRegistrado(QStringLiteral("Fecha")).toDateTime();
    EXPECT_GE(fecha, antes);
    EXPECT_LE(fecha, QDateTime::currentDateTime());

    // Nothing stays open on the connection: the next batch commits on its own.
    corre({inserta(3, QStringLiteral("c"))});
    EXPECT_FALSE(hayError);
    EXPECT_EQ(cuenta(QStringLiteral("T_LOTE")), 2);
}

TEST_F(LoteSQLTest, QuietDuplicateKeyKeepsOnlyTheDescriptionAndShowsNothing)
{
    ejecuta(inserta(1, QStringLiteral("a")));
    // Quiet for 2627: no dialog is shown and mensaje lacks the number prefix, but the error row is
    // still written, with a blank description.
    corre({inserta(2, QStringLiteral("b")), inserta(1, QStringLiteral("otra"))}, true, false);

    EXPECT_TRUE(hayError);
    EXPECT_EQ(numero, 2627);
    EXPECT_FALSE(mensaje.isEmpty());
    EXPECT_FALSE(mensaje.contains(QStringLiteral("2627 : ")));
    EXPECT_TRUE(dialogos->avisos.empty());
    EXPECT_EQ(cuenta(QStringLiteral("T_LOTE")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("AUX_ERR")), 1);
    EXPECT_TRUE(errorRegistrado(QStringLiteral("Descripcion")).toString().trimmed().isEmpty());
}

TEST_F(LoteSQLTest, AConstraintConflictIsQuietOnlyWithItsOwnFlag)
{
    // The 2627 flag alone does not quiet a 547 failure, so its dialog still appears.
    corre({inserta(1, QStringLiteral("malo"))}, true, false);
    EXPECT_EQ(numero, 547);
    EXPECT_EQ(dialogos->avisos.size(), 1u);

    corre({inserta(1, QStringLiteral("malo"))}, false, true);
    EXPECT_TRUE(hayError);
    EXPECT_EQ(numero, 547);
    EXPECT_EQ(dialogos->avisos.size(), 1u);
    // A quiet 547 also drops the number prefix; the two runs each wrote an error row.
    EXPECT_FALSE(mensaje.startsWith(QStringLiteral("547 : ")));
    EXPECT_EQ(cuenta(QStringLiteral("AUX_ERR")), 2);
}

TEST_F(LoteSQLTest, WithoutShowFlagTheFailureIsStillLogged)
{
    // With mostrar false the dialog is hidden, yet mensaje keeps its prefix and the error row is
    // still written.
    corre({inserta(1, QStringLiteral("malo"))}, false, false, false);
    EXPECT_TRUE(hayError);
    EXPECT_TRUE(mensaje.startsWith(QStringLiteral("547 : ")));
    EXPECT_TRUE(dialogos->avisos.empty());
    EXPECT_EQ(cuenta(QStringLiteral("AUX_ERR")), 1);
}

TEST_F(LoteSQLTest, AFailingCommitIsAFailureNeverASuccess)
{
    // The batch ends its own transaction, so the routine's COMMIT has none.
    dialogos->responde(Resultado::Reintentar).responde(Resultado::Ignorar);
    corre({inserta(5, QStringLiteral("e")), QStringLiteral("COMMIT TRANSACTION")});

    EXPECT_TRUE(hayError);
    EXPECT_NE(numero, 0);
    ASSERT_EQ(dialogos->avisos.size(), 3u);
    EXPECT_TRUE(dialogos->avisos[0].titulo.endsWith(QStringLiteral(" - GActualizarDatoScript Aviso al operador!!! ")));
    EXPECT_EQ(dialogos->avisos[0].botones, 18);
    EXPECT_EQ(dialogos->avisos[1].titulo, dialogos->avisos[0].titulo);
    EXPECT_EQ(dialogos->avisos[2].titulo, QStringLiteral("Aviso al Operador!"));
    EXPECT_EQ(dialogos->avisos[2].mensaje, mensaje);
    EXPECT_EQ(cuenta(QStringLiteral("AUX_ERR")), 1);
    EXPECT_EQ(errorRegistrado(QStringLiteral("Error")).toInt(), numero);
}

TEST_F(LoteSQLTest, AbortOnAFailingCommitStillReportsTheFailure)
{
    // Abortar on the first commit dialog ends the retries; with mostrar false no further dialog
    // follows, yet the failure is still returned and logged.
    dialogos->responde(Resultado::Abortar);
    corre({inserta(6, QStringLiteral("f")), QStringLiteral("COMMIT TRANSACTION")}, false, false, false);
    EXPECT_TRUE(hayError);
    EXPECT_NE(numero, 99);
    EXPECT_EQ(dialogos->avisos.size(), 1u);
    EXPECT_EQ(cuenta(QStringLiteral("AUX_ERR")), 1);
}

// Builds a server error with only the native number and the description filled in.
ErrorDatos errorDe(long nativo, const QString& descripcion)
{
    return ErrorDatos{NumeroError::ErrorDelServidor, nativo, descripcion, QString()};
}

TEST(TextoErroresServidor, ReportsEveryErrorButTheServersClosingNotice)
{
    const ErrorDatos duplicada = errorDe(2627, QStringLiteral("clave duplicada"));
    const ErrorDatos restriccion = errorDe(547, QStringLiteral("restriccion"));
    const ErrorDatos aviso = errorDe(3621, QStringLiteral("Se terminó la instrucción."));
    const struct {
        std::vector<ErrorDatos> errores;
        const char* texto;
    } casos[] = {
        {{}, ""},
        {{duplicada}, "2627 : clave duplicada\r\n"},
        {{duplicada, aviso}, "2627 : clave duplicada\r\n"},
        {{restriccion, duplicada}, "547 : restriccion\r\n2627 : clave duplicada\r\n"},
        {{restriccion, aviso, duplicada, aviso}, "547 : restriccion\r\n2627 : clave duplicada\r\n"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoErroresServidor(c.errores), QString::fromUtf8(c.texto)) << c.texto;
}

}
