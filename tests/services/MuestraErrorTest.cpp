/*
 * Tests MuestraError, which shows an error through the scripted dialogs, returns the operator's
 * answer and appends one CP1252, CR LF line to CVERR.LOG. The fixture points TEMP at a fresh
 * temporary folder, so each test reads its own log through lineasLog. The tests cover the dialog's
 * text, buttons and title and the log line's format. They also cover number zero, an unwritable
 * log and the folders tried when TEMP is blank: TMPDIR/escaneo-<euid>, then
 * XDG_RUNTIME_DIR/escaneo, then standard error.
 */
#include "platform/base/ArchivoSeguro.h"
#include "platform/base/Cp1252.h"
#include "services/MuestraError.h"
#include "support/DialogosGuionados.h"
#include "support/VariableTemporal.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// TEMP (and TMPDIR) pointed into a fresh folder for the life of a test.
class MuestraErrorTest : public ::testing::Test {
protected:
    // The old TEMP and TMPDIR are saved before anything is overwritten, so that TearDown can put
    // them back. TMPDIR is only saved here; the tests that need it set it themselves.
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops here rather than writing the
        // log into the real TEMP.
        ASSERT_TRUE(dir.isValid());
        tempAnterior_ = qgetenv("TEMP");
        tmpdirAnterior_ = qgetenv("TMPDIR");
        qputenv("TEMP", dir.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // Every answer queued with responde must have been taken by a dialog, so a test that
        // expects a dialog which never appears fails here.
        EXPECT_TRUE(d->respuestas.empty()) << "answers left unused";
        qputenv("TEMP", tempAnterior_);
        // qgetenv gives an empty value for an unset variable, so an empty saved TMPDIR is removed
        // rather than left set to nothing.
        if (tmpdirAnterior_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdirAnterior_);
    }

    // Splitting "a\r\nb\r\n" on CR LF gives a, b and an empty piece, which removeLast drops. An
    // empty file splits into one empty piece and so gives no lines at all.
    QStringList lineasLog(const QString& carpeta) const
    {
        QString texto = DeCp1252(LeeArchivoCompleto(carpeta + QStringLiteral("/CVERR.LOG")));
        // Each log line, the last included, must end in CR LF.
        EXPECT_TRUE(texto.isEmpty() || texto.endsWith(QStringLiteral("\r\n")));
        QStringList lineas = texto.split(QStringLiteral("\r\n"));
        lineas.removeLast();
        return lineas;
    }

    QTemporaryDir dir;
    ConDialogosGuionados d;

private:
    QByteArray tempAnterior_, tmpdirAnterior_;
};

// Month-day-year, the order the log line starts with.
QString hoy()
{
    return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy"));
}

TEST_F(MuestraErrorTest, RetryWithRoutineShowsTheDialogAndLogsTheLine)
{
    d->responde(Resultado::Reintentar);
    // std::nullopt asks for the default buttons, which the test expects to be 18. The blanks
    // around the description are trimmed away in the message.
    const int respuesta = MuestraError(Err(13, QStringLiteral("  No coinciden los tipos  "), QStringLiteral("Escaneo")),
                                       std::nullopt, QStringLiteral("Cfg"));

    EXPECT_EQ(respuesta, Resultado::Reintentar);
    ASSERT_EQ(d->avisos.size(), 1u);
    EXPECT_EQ(d->avisos[0].mensaje, QStringLiteral("Ha ocurrido el Siguiente Error (13) No coinciden los tipos"));
    EXPECT_EQ(d->avisos[0].botones, 18);
    EXPECT_EQ(d->avisos[0].titulo, QStringLiteral("Escaneo - Cfg Aviso al operador!!! "));

    const QStringList lineas = lineasLog(dir.path());
    ASSERT_EQ(lineas.size(), 1);
    // The routine field reads "- Cfg", and the time follows the date. Group 1 captures the date so
    // it can be compared with today's.
    const QRegularExpression forma(QStringLiteral(
        "^(\\d\\d-\\d\\d-\\d{4}) \\d\\d:\\d\\d:\\d\\d Rutina: - Cfg Mensaje Ha ocurrido el Siguiente Error \\(13\\) "
        "No coinciden los tipos Respondió : Reintentar$"));
    const auto m = forma.match(lineas[0]);
    ASSERT_TRUE(m.hasMatch()) << lineas[0].toStdString();
    EXPECT_EQ(m.captured(1), hoy());
}

TEST_F(MuestraErrorTest, WithoutRoutineTheFieldIsEmptyAndTheTitleIsTheSource)
{
    d->responde(Resultado::Abortar);
    // Without a routine the log field is left empty, which leaves two blanks after "Rutina:".
    EXPECT_EQ(MuestraError(Err(53, QStringLiteral("No se encontró el archivo"), QStringLiteral("Escaneo"))),
              Resultado::Abortar);

    EXPECT_EQ(d->avisos[0].titulo, QStringLiteral("Escaneo Aviso al operador!!! "));
    const QStringList lineas = lineasLog(dir.path());
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_TRUE(lineas[0].contains(
        QStringLiteral(" Rutina:  Mensaje Ha ocurrido el Siguiente Error (53) No se encontró el archivo Respondió : "
                       "Abortar")))
        << lineas[0].toStdString();
}

TEST_F(MuestraErrorTest, EveryAnswerHasItsWordAndLinesAreAppended)
{
    // Aceptar has no word, so its line ends right after "Respondió : ".
    const std::vector<std::pair<int, QString>> casos{
        {Resultado::Abortar, QStringLiteral("Abortar")},   {Resultado::Reintentar, QStringLiteral("Reintentar")},
        {Resultado::Ignorar, QStringLiteral("Ignorar")},   {Resultado::Cancelar, QStringLiteral("Cancelar")},
        {Resultado::Si, QStringLiteral("Sí")},             {Resultado::No, QStringLiteral("No")},
        {Resultado::Aceptar, QString()}};
    for (const auto& [respuesta, palabra] : casos) {
        d->responde(respuesta);
        // Each call appends one line in call order, so line i must match answer i.
        EXPECT_EQ(MuestraError(Err(5, QStringLiteral("x")), Botones::SiNoCancelar, QStringLiteral("R")), respuesta);
    }
    EXPECT_EQ(d->avisos[0].botones, Botones::SiNoCancelar);

    const QStringList lineas = lineasLog(dir.path());
    ASSERT_EQ(lineas.size(), int(casos.size()));
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_TRUE(lineas[int(i)].endsWith(QStringLiteral(" Respondió : ") + casos[i].second)) << lineas[int(i)].toStdString();
    // The log is in the system's code page.
    EXPECT_TRUE(LeeArchivoCompleto(dir.filePath(QStringLiteral("CVERR.LOG"))).contains("Respondi\xF3 : S\xED\r\n"));
}

TEST_F(MuestraErrorTest, NumberZeroShowsNothingButCreatesTheLog)
{
    // Number zero returns 0 without a dialog, yet it still creates the log file and leaves it
    // empty.
    EXPECT_EQ(MuestraError(Err(0, QStringLiteral("nada"))), 0);
    EXPECT_TRUE(d->avisos.empty());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("CVERR.LOG"))));
    EXPECT_TRUE(lineasLog(dir.path()).isEmpty());
}

TEST_F(MuestraErrorTest, AnUnwritableLogStillAsksAndAnswers)
{
    // A file where the folder should be: nothing can be created inside it.
    const QString noCarpeta = dir.filePath(QStringLiteral("archivo"));
    // TEMP now names a regular file, so the log cannot be created. The dialog must still appear
    // and its answer must still be returned.
    EscribeArchivoCompleto(noCarpeta, "x");
    qputenv("TEMP", noCarpeta.toLocal8Bit());

    d->responde(Resultado::Ignorar);
    EXPECT_EQ(MuestraError(Err(13, QStringLiteral("No coinciden los tipos")), std::nullopt, QStringLiteral("Cfg")),
              Resultado::Ignorar);
    EXPECT_EQ(d->avisos.size(), 1u);
}

TEST_F(MuestraErrorTest, BlankTempFallsBackToTheSystemFolder)
{
    const QString sistema = dir.filePath(QStringLiteral("sistema"));
    QDir().mkpath(sistema);
    // A TEMP of blanks only counts as no TEMP at all.
    qputenv("TEMP", "   ");
    qputenv("TMPDIR", sistema.toLocal8Bit());  // given without a trailing slash

    d->responde(Resultado::Ignorar);
    MuestraError(Err(9, QStringLiteral("Subíndice fuera del intervalo")));
    // A slash is added between TMPDIR and the per-user folder, which is named after the effective
    // user id.
    EXPECT_EQ(lineasLog(sistema + QStringLiteral("/escaneo-%1").arg(::geteuid())).size(), 1);
}

// The log's folder is found and checked after the dialog, right before the
// write: while the operator reads, this user's folder may go (a cleaner of
// old files) and another user's link take its place.
TEST_F(MuestraErrorTest, TheLogGoesToTheFolderCheckedAfterTheDialogOrStandardErrorSaysWhy)
{
    const QString sistema = dir.filePath(QStringLiteral("sistema"));
    const QString ajena = dir.filePath(QStringLiteral("ajena"));
    const QString reserva = dir.filePath(QStringLiteral("sesion/escaneo"));
    QDir().mkdir(sistema);
    QDir().mkdir(ajena);
    // An empty TEMP sends the log to the per-user folder under TMPDIR.
    qputenv("TEMP", "");
    qputenv("TMPDIR", sistema.toLocal8Bit());
    VariableTemporal sesion("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("sesion"))));
    const QString propia = sistema + QStringLiteral("/escaneo-%1").arg(::geteuid());
    // The own folder is made for the owner only.
    QDir().mkdir(propia, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // This runs while the dialog waits. It swaps the checked folder for a link to another folder,
    // so the log must fall back to the session folder.
    d->mientrasEspera = [&] {
        QDir(propia).removeRecursively();
        QFile::link(ajena, propia);
    };
    d->responde(Resultado::Ignorar);
    MuestraError(Err(9, QStringLiteral("Subíndice fuera del intervalo")));
    const QStringList lineas = lineasLog(reserva);
    ASSERT_FALSE(lineas.isEmpty());
    EXPECT_TRUE(lineas.last().contains(QStringLiteral("(9) Subíndice"))) << lineas.last().toStdString();

    // No folder at all: standard error keeps the line, and says why.
    d->mientrasEspera = [&] {
        // Now the session fallback is swapped for a link as well, which leaves no acceptable
        // folder.
        QDir(reserva).removeRecursively();
        QFile::link(ajena, reserva);
    };
    d->responde(Resultado::Ignorar);
    // gtest keeps what it captures in a file there, not in /tmp.
    VariableTemporal capturas("TEST_TMPDIR", QFile::encodeName(dir.path()));
    testing::internal::CaptureStderr();
    MuestraError(Err(13, QStringLiteral("No coinciden los tipos")));
    // The message names the per-user folder as the reason and then carries the log line itself.
    const QString salida = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(salida.contains(QStringLiteral("escaneo: no se pudo escribir en el registro de errores CVERR.LOG (")
                                + QStringLiteral("Error de acceso a la ruta o al archivo: ") + propia))
        << salida.toStdString();
    EXPECT_TRUE(salida.contains(QStringLiteral(" Mensaje Ha ocurrido el Siguiente Error (13) No coinciden los tipos")))
        << salida.toStdString();
    // Nothing was written through either link.
    EXPECT_EQ(QDir(ajena).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

}
