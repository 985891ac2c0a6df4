/*
 * Sends a list of statements to the main connection as one transaction batch. The batch is
 * committed only when neither execution nor commit leaves server errors. Otherwise it is rolled
 * back, an AUX_ERR row is written, and the operator may be told. The caller gets the first error's
 * native number and the message text.
 */
#include "services/LoteSQL.h"

#include "platform/base/GuardaErrores.h"
#include "platform/data/NumeroNativo.h"
#include "platform/dialogs/Dialogos.h"
#include "services/MuestraError.h"
#include "services/Objetos.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace {

const QChar CR = u'\r';

QString TextoLote(const QStringList& sentencias, bool& hayAlguna)
{
    // For {"A", " ", "B"} the batch is "BEGIN TRANSACTION " + CR CR + CR "A" + CR "B" + CR, and
    // hayAlguna becomes true; an all-blank list leaves hayAlguna false.
    QString lote = QStringLiteral("BEGIN TRANSACTION ") + CR + CR;
    hayAlguna = false;
    for (const QString& s : sentencias) {
        if (s.trimmed().isEmpty())
            continue;
        lote += CR + s;
        hayAlguna = true;
    }
    return lote + CR;
}

// What the server left in the connection, or, when a statement failed without
// leaving anything there, the run-time error itself; the collection is then
// cleared for the next statement.
std::vector<ErrorDatos> ErroresRecogidos(ConexionDatos& conexion, const GuardaErrores& guarda, bool fallo)
{
    // The collection is cleared after copying, so errors from the next statement are not mixed
    // with these.
    ErroresDatos& errores = conexion.Conexion().Errors();
    std::vector<ErrorDatos> recogidos;
    for (int i = 0; i < errores.Count(); ++i)
        recogidos.push_back(errores.Item(i));
    if (recogidos.empty() && fallo && guarda.huboError()) {
        const Err& e = guarda.ultimoError();
        // The guard's error number fills both number fields, so the silencing and the report still
        // have a native number to test.
        recogidos.push_back({e.Number, e.Number, e.Description, QString()});
    }
    errores.Clear();
    return recogidos;
}

// Rolls back, keeps the AUX_ERR row and tells the operator, as every failed
// batch does; returns the number of the first error.
int32_t ReportaFallo(const std::vector<ErrorDatos>& recogidos, const QString& textoLote, bool silencio2627,
                     bool silencio547, QString& mensaje, bool mostrarMensaje)
{
    // The first error alone decides silencing: with silencio2627 set and a first error of
    // ClaveDuplicada, mensaje gets just its description and texto is cleared.
    const int32_t numero = int32_t(recogidos.front().NativeError);
    QString texto = TextoErroresServidor(recogidos);
    mensaje = texto;
    if ((silencio2627 && numero == NumeroNativo::ClaveDuplicada)
        || (silencio547 && numero == NumeroNativo::Restriccion)) {
        mensaje = recogidos.front().Description;
        texto.clear();
    }

    ConexionDatos& conexion = ConexionPrincipal();
    // A failing rollback is passed over, and the errors it left are cleared with the others.
    GuardaErrores silencio(politicas::reanudaTodo());
    silencio.paso([&] { conexion.Ejecuta(QStringLiteral("ROLLBACK TRANSACTION")); });
    conexion.Conexion().Errors().Clear();

    // The row is written even when the failure is silenced, with an empty description.
    GrabaErrorSQL(textoLote, ObjSistema().NombreEjecutable(), numero, texto);
    if (!texto.trimmed().isEmpty() && mostrarMensaje)
        dialogos().MsgBox(texto, Botones::SoloAceptar + Botones::IconoCritico, QStringLiteral("Aviso al Operador!"));
    return numero;
}

}

// Produces one "number : description" line, ended by CRLF, per error.
QString TextoErroresServidor(const std::vector<ErrorDatos>& errores)
{
    QString texto;
    for (const ErrorDatos& e : errores) {
        // Drivers that do not file it as informational still hand it over.
        if (e.NativeError == NumeroNativo::InstruccionTerminada)
            continue;
        texto += QString::number(e.NativeError) + QStringLiteral(" : ") + e.Description + QStringLiteral("\r\n");
    }
    return texto;
}

// An all-blank list returns at once with hayError false and textoLote, mensaje and numeroError
// unchanged.
void GActualizarDatoScript(const QStringList& sentencias, bool& hayError, int32_t& numeroError, bool silencio2627,
                           bool silencio547, QString& textoLote, QString& mensaje, bool mostrarMensaje)
{
    hayError = false;
    bool hayAlguna = false;
    const QString lote = TextoLote(sentencias, hayAlguna);
    if (!hayAlguna)
        return;
    textoLote = lote;

    ConexionDatos& conexion = ConexionPrincipal();
    GuardaErrores silencio(politicas::reanudaTodo());
    bool ejecutado = false;
    // ejecutado stays false when Ejecuta throws, which lets ErroresRecogidos fall back to the
    // guard's error.
    silencio.paso([&] {
        conexion.Ejecuta(lote);
        ejecutado = true;
    });
    std::vector<ErrorDatos> recogidos = ErroresRecogidos(conexion, silencio, !ejecutado);

    // The commit is attempted only when execution left nothing at all in the Errors collection.
    if (recogidos.empty()) {
        // A failed commit is shown through MuestraError, then collected and reported like an
        // execution failure.
        GuardaErrores trampa(politicas::dialogo(
            [](const Err& e) { return MuestraError(e, std::nullopt, QStringLiteral("GActualizarDatoScript")); }));
        bool confirmado = false;
        trampa.paso([&] {
            conexion.Ejecuta(QStringLiteral("COMMIT TRANSACTION"));
            confirmado = true;
        });
        // A transaction that did not commit did not happen: never report it as done.
        if (!confirmado)
            recogidos = ErroresRecogidos(conexion, trampa, true);
    }

    int32_t numero = 0;
    if (!recogidos.empty()) {
        hayError = true;
        numero = ReportaFallo(recogidos, lote, silencio2627, silencio547, mensaje, mostrarMensaje);
    }
    numeroError = numero;
}

void GrabaErrorSQL(const QString& sql, const QString& proceso, int32_t numeroError, const QString& descripcion)
{
    ConexionDatos& conexion = ConexionPrincipal();
    GuardaErrores g(politicas::reanudaTodo());
    std::unique_ptr<Recordset> rs;
    // When the recordset did not open, every later step throws here and is passed over, so no row
    // is written.
    auto registro = [&rs]() -> Recordset& {
        if (!rs)
            throw Err(NumeroError::ObjetoNoEstablecido);
        return *rs;
    };
    const QDateTime ahora = QDateTime::currentDateTime();
    // The row keeps the minute, as its date format does.
    const QDateTime alMinuto(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute()));

    g.paso([&] { rs = conexion.AbreRecordset(QStringLiteral("select  top 1 * from AUX_ERR  with(nolock) "), 2, 3); });
    g.paso([&] { registro().AddNew(); });
    g.paso([&] { registro().AsignaCampo(QStringLiteral("Proceso"), proceso); });
    g.paso([&] { registro().AsignaCampo(QStringLiteral("Fecha"), alMinuto); });
    g.paso([&] { registro().AsignaCampo(QStringLiteral("Error"), numeroError); });
    // The description is cut to 250 characters.
    g.paso([&] { registro().AsignaCampo(QStringLiteral("Descripcion"), ObjUtilidades().AjustaTexto(descripcion, 250)); });
    g.paso([&] { registro().AsignaCampo(QStringLiteral("SQL"), sql); });
    g.paso([&] { registro().AsignaCampo(QStringLiteral("PC"), ObjSistema().NombreMaquina()); });
    g.paso([&] { registro().AsignaCampo(QStringLiteral("Usuario"), conexion.Usuario()); });
    g.paso([&] { registro().Update(); });
    g.paso([&] { conexion.CierraRecordset(rs); });
}

// Gives "dd/mm/yy hh:mm".
QString FormatoFechaHora()
{
    return FormatoFecha() + QStringLiteral(" ") + FormatoHora();
}

QString FormatoFecha()
{
    return QStringLiteral("dd/mm/yy");
}

QString FormatoHora()
{
    return QStringLiteral("hh:mm");
}
