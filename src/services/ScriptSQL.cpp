/*
 * Runs a SQL script file on the main connection, in one of two ways. Ordinarily the file is cut
 * into batches at GO or "/" lines, and the batches are sent in passes. A batch that fails because
 * an object is missing makes another pass follow, up to twenty, so batches that depend on one
 * another can run in any order. In the IF NOT EXISTS mode, each block opened by such a line is
 * sent as soon as it is read, and its errors are shown rather than logged. In both modes a table
 * drop or truncate asks for an access code unless the caller's flag already grants it. Errors the
 * run does not tolerate go to a temporary log, and the operator is pointed to it at the end.
 */
#include "services/ScriptSQL.h"

#include "platform/base/ArchivoSeguro.h"
#include "platform/base/Cp1252.h"
#include "platform/base/GuardaErrores.h"
#include "platform/base/Rutas.h"
#include "platform/data/NumeroNativo.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/objects/Sistema.h"
#include "services/Configuracion.h"
#include "services/Modulo.h"
#include "services/MuestraError.h"
#include "services/Objetos.h"
#include "services/ProgresoScript.h"
#include "services/ServiciosArchivo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString CRLF = QStringLiteral("\r\n");
// Separator line used around each log entry.
const QString Estrellas(112, u'*');
// The UTF-8 byte-order mark as the code page reads its three bytes.
const QString MarcaOrden = QStringLiteral("\u00EF\u00BB\u00BF");
const QString ClaveAcceso = QStringLiteral("KRIM@");
// A batch still failing after this many passes is not tried again, and the run ends normally.
constexpr int MaximoPases = 20;
// Objects that are missing yet or already made: a re-run script meets them.
constexpr long Tolerados[] = {NumeroNativo::ObjetoInexistente,     NumeroNativo::ClavePrimariaExistente,
                              NumeroNativo::ValorPorDefectoExistente, NumeroNativo::IndiceExistente,
                              NumeroNativo::ObjetoExistente,       NumeroNativo::ProcedimientoExistente};

bool Tolerado(long nativo)
{
    return std::find(std::begin(Tolerados), std::end(Tolerados), nativo) != std::end(Tolerados);
}

// Lets pending window events, such as the status text, be handled between lines and batches.
void CedeAlBucle()
{
    QCoreApplication::processEvents();
}

QStringList LineasDe(const QByteArray& contenido)
{
    // Splits on CR LF, a lone CR or a lone LF alike. A final line break would leave one empty
    // entry, which is dropped here: "A\r\nB\r\n" gives "A" and "B".
    QStringList lineas = DeCp1252(contenido).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

// A date as the data layer writes it into SQL, without its quotes, so no
// locale can swap day and month.
QString TextoFechaSQL(const ConexionDatos& conexion, const QDateTime& fecha)
{
    QString literal = conexion.LiteralFecha(fecha);
    // Only one pair of enclosing quotes is removed; a literal without them, or shorter than two
    // characters, is kept whole.
    if (literal.size() >= 2 && literal.startsWith(u'\'') && literal.endsWith(u'\''))
        literal = literal.mid(1, literal.size() - 2);
    return literal;
}

QString ReemplazaMarcadores(QString texto, const ConexionDatos& conexion)
{
    // Day markers become midnight of today, or of the same day a year on or back; <NOW> keeps the
    // time of day. Replacing <DATE> leaves <DATE+YEAR> alone, since their texts differ after DATE.
    const QDate hoy = QDate::currentDate();
    const auto dia = [&](const QDate& d) { return TextoFechaSQL(conexion, QDateTime(d, QTime(0, 0))); };
    texto.replace(QStringLiteral("<DATE>"), dia(hoy));
    texto.replace(QStringLiteral("<NOW>"), TextoFechaSQL(conexion, QDateTime::currentDateTime()));
    texto.replace(QStringLiteral("<DATE+YEAR>"), dia(hoy.addYears(1)));
    texto.replace(QStringLiteral("<DATE-YEAR>"), dia(hoy.addYears(-1)));
    texto.replace(QStringLiteral("<DATABASE>"), conexion.BaseDatos().toUpper());
    return texto;
}

QString VistaCuentas(bool confidencial)
{
    // The confidential view shows each login only the accounts of its user group.
    const QStringList partes =
        confidencial ? QStringList{QStringLiteral("CREATE VIEW dbo.SS_MA_CUENTAS "), QStringLiteral(" AS "),
                                   QStringLiteral(" SELECT MA_CUENTAS.* "),
                                   QStringLiteral(" FROM MA_CUENTAS_USUARIOS INNER JOIN "),
                                   QStringLiteral(" MA_CUENTAS ON  "),
                                   QStringLiteral(" MA_CUENTAS_USUARIOS.Cuenta = MA_CUENTAS.CODIGO INNER  "),
                                   QStringLiteral(" Join TA_USUARIOS ON "),
                                   QStringLiteral(" MA_CUENTAS_USUARIOS.GrupoUser = TA_USUARIOS.Grupo  "),
                                   QStringLiteral(" Where (TA_USUARIOS.Nombre = SYSTEM_USER)")}
                     : QStringList{QStringLiteral("CREATE VIEW dbo.SS_MA_CUENTAS "), QStringLiteral(" AS "),
                                   QStringLiteral(" SELECT * "), QStringLiteral(" FROM MA_CUENTAS")};
    // Joined with no separator, because each piece carries its own spaces.
    return partes.join(QString());
}

bool EsEliminacion(const QString& linea)
{
    // Matching is case-sensitive. Only the lowercase phrases mark a line, and a line holding any
    // of the three exempted texts, exactly as written, never counts.
    return (linea.contains(QStringLiteral("drop table")) || linea.contains(QStringLiteral("truncate table"))) &&
           !linea.contains(QStringLiteral("TRUNCATE TABLE AC_VentasFormTStock")) &&
           !linea.contains(QStringLiteral("TRUNCATE TABLE MA_CUENTAS_SALDOS")) &&
           !linea.contains(QStringLiteral("DROP TABLE #TTEmp"));
}

// One run of a script: it reads the file into lines, turns them into batches or blocks, runs them
// and reports. The access flag belongs to the caller, so a code given here stays granted for later
// runs that share that flag.
class Corrida {
public:
    Corrida(const QString& archivo, QObject* ventana, const QString& filtro, bool& autorizado,
            EjecutaSentencia ejecuta)
        : archivo_(archivo), ventana_(ventana), filtro_(filtro), autorizado_(autorizado),
          conexion_(ConexionPrincipal()), ejecuta_(std::move(ejecuta))
    {
    }

    void corre(bool modoIfNotExists)
    {
        if (!prepara())
            return;
        // Each stage ends the run when it fails. The closing errors notice comes only when
        // reading, and in ordinary mode the passes, complete.
        const bool completa = modoIfNotExists ? leeIfNotExists() : leeOrdinario();
        if (!completa)
            return;
        if (!modoIfNotExists && !correPases())
            return;
        anunciaErrores();
    }

private:
    // Until the first batch of the first pass, a failure asks the operator;
    // from there on nothing may stop the run and failures are passed over.
    bool paso(const std::function<void()>& sentencia)
    {
        return ignorando_ ? sinTrampa_.paso(sentencia) : trampa_.paso(sentencia);
    }

    bool prepara()
    {
        paso([&] {
            const QTime t = QTime::currentTime();
            // Hour, minute and second are not padded: at 9:05:07 the log is Script957.TXT.
            nombreLog_ = QStringLiteral("Script") + QString::number(t.hour()) + QString::number(t.minute()) +
                         QString::number(t.second()) + QStringLiteral(".TXT");
        });
        paso([&] {
            confidencial_ = archivo_.contains(QStringLiteral("VISTAS")) &&
                            Cfg(QStringLiteral("SS_Confidencialidad")) == QStringLiteral("SI");
        });
        // An empty append to the log, ahead of any entry.
        paso([&] { AgregaAlArchivoTemporal(nombreLog_, QByteArray()); });
        // Starts with one empty batch, which takes the lines before the first separator.
        bloques_ = QStringList{QString()};
        paso([&] { lineas_ = LineasDe(LeeArchivoCompleto(archivo_)); });
        // Only trampa_ applies this early, and an exit it reports stops the run here.
        return !trampa_.salio();
    }

    // The BOM prefix gone; nullopt for a comment line, never sent.
    static std::optional<QString> LineaUtil(QString linea)
    {
        // The mark is checked on the trimmed line, so the kept text also loses its leading blanks.
        if (linea.trimmed().startsWith(MarcaOrden))
            linea = linea.trimmed().mid(MarcaOrden.size());
        if (linea.trimmed().startsWith(QStringLiteral("--")))
            return std::nullopt;
        return linea;
    }

    // False when the operator does not give the access code: nothing of the
    // script has run then.
    bool admite(const QString& linea)
    {
        // Once the code is given, autorizado_ is set. Later drop lines in this run, and later runs
        // with the same flag, ask no more.
        if (autorizado_ || !EsEliminacion(linea))
            return true;
        const QString clave = dialogos().InputBox(
            linea + CRLF + QStringLiteral("Ingresa la Clave para permitir ejecutar este comando.."),
            QStringLiteral("Atencion"), QString());
        if (clave == ClaveAcceso) {
            autorizado_ = true;
            return true;
        }
        dialogos().MsgBox(QStringLiteral("SE HA DETECTADO UN COMANDO DE ELIMINACION DE TABLA... NO ESTA PERMITIDO LA "
                                         "EJECUCION DE ESTOS COMANDOS...") +
                              CRLF + QStringLiteral("OPERACION ABORTADA!!!"),
                          Botones::IconoCritico, QStringLiteral("ATENCION!"));
        return false;
    }

    bool leeOrdinario()
    {
        for (const QString& original : std::as_const(lineas_)) {
            const auto linea = LineaUtil(original);
            if (!linea)
                continue;
            // The number shown is the index of the batch being filled.
            MuestraEstado(QStringLiteral("Analizando Script ") + QString::number(bloques_.size() - 1), ventana_);
            if (!admite(*linea))
                return false;
            const QString recortada = linea->trimmed();
            // Separators are compared on the trimmed line and are case-sensitive. Blank lines add
            // nothing; other lines go in untrimmed, with CR LF. "A", "GO", "B", "GO" gives "A",
            // "B" and an empty last batch, which the passes skip.
            if (recortada == QStringLiteral("GO") || recortada == QStringLiteral("/"))
                bloques_ << QString();
            else if (!recortada.isEmpty())
                bloques_.last() += *linea + CRLF;
            CedeAlBucle();
        }
        return true;
    }

    bool leeIfNotExists()
    {
        // Refers to the single batch set up by prepara. After each block is sent, it is
        // overwritten with the line that opens the next block.
        QString& bloque = bloques_.last();
        bool primera = true;
        for (const QString& original : std::as_const(lineas_)) {
            const auto linea = LineaUtil(original);
            if (!linea)
                continue;
            MuestraEstado(QStringLiteral("Analizando Script 0"), ventana_);
            if (!admite(*linea))
                return false;
            const QString recortada = linea->trimmed();
            // Any trimmed line starting with lowercase "go" is dropped, never sent.
            if (recortada.startsWith(QStringLiteral("go")))
                continue;
            // Only a line that starts with this uppercase text at its first column opens a block.
            // The first line not skipped never flushes, since nothing has been gathered yet.
            if (linea->startsWith(QStringLiteral("IF NOT EXISTS")) && !primera) {
                if (!correBloqueIfNotExists(bloque))
                    return false;
                bloque = *linea + CRLF;
            } else if (!recortada.isEmpty()) {
                bloque += *linea + CRLF;
            }
            MuestraEstado(QStringLiteral("Ejecutando... ") + ObjUtilidades().AjustaTexto(*linea, 100), ventana_);
            primera = false;
            CedeAlBucle();
        }
        // The last block is sent here. Its first error comes as a plain message, with no choice to
        // silence it.
        if (!bloque.trimmed().isEmpty()) {
            paso([&] { conexion_.EjecutaDejandoErrores(UnaLinea(bloque)); });
            if (trampa_.salio())
                return false;
            avisaPrimerError();
        }
        return true;
    }

    // Each line break becomes one blank, so words of two lines never fuse.
    static QString UnaLinea(const QString& bloque)
    {
        return QString(bloque).replace(CRLF, QStringLiteral(" "));
    }

    bool correBloqueIfNotExists(const QString& bloque)
    {
        // A block of blanks is not sent, such as when only a blank line came before the first IF
        // NOT EXISTS.
        if (bloque.trimmed().isEmpty())
            return true;
        paso([&] { conexion_.EjecutaDejandoErrores(UnaLinea(bloque)); });
        if (trampa_.salio())
            return false;
        // The block's errors are read from the connection's collection, and only the first is
        // shown.
        ErroresDatos& errores = conexion_.Conexion().Errors();
        if (errores.Count() == 0)
            return true;
        if (mostrarErrores_) {
            const int respuesta = dialogos().MsgBox(
                QStringLiteral("Ocurrio el siguiente error ") + errores.Item(0).Description + CRLF +
                    QStringLiteral("- De continuar los errores, desea seguir visualizandolos?"),
                Botones::SiNo, QStringLiteral("Atencion"));
            // Answering No silences these dialogs for the rest of the run. The block's errors are
            // still cleared, and the run goes on.
            if (respuesta == Resultado::No)
                mostrarErrores_ = false;
        }
        MuestraEstado(QStringLiteral("Ejecutando... ERROR"), ventana_);
        errores.Clear();
        return true;
    }

    void avisaPrimerError()
    {
        ErroresDatos& errores = conexion_.Conexion().Errors();
        if (errores.Count() == 0)
            return;
        dialogos().MsgBox(errores.Item(0).Description);
        errores.Clear();
    }

    // SET NOCOUNT ON holds for the passes only: the session goes on as the
    // run found it, where the data layer counts the rows it writes.
    bool correPases()
    {
        bool yaSinCuenta = false;
        // Read through sinTrampa_. A failure here leaves yaSinCuenta false, so NOCOUNT is set off
        // at the end.
        sinTrampa_.paso([&] {
            // 512 is the NOCOUNT bit of @@OPTIONS.
            const auto opciones = conexion_.AbreRecordset(QStringLiteral("SELECT @@OPTIONS & 512"));
            yaSinCuenta = !opciones->EOF() && opciones->Campo(0).toLongLong() != 0;
        });
        // Drops whatever the probe left, so the check below reports only the error from SET
        // NOCOUNT ON.
        conexion_.Conexion().Errors().Clear();
        paso([&] { conexion_.EjecutaDejandoErrores(QStringLiteral("SET NOCOUNT ON")); });
        if (trampa_.salio())
            return false;
        avisaPrimerError();
        // The passes run even when SET NOCOUNT ON reported an error; only an exit through trampa_
        // stops the run before them.
        const bool completa = correCiclos();
        if (!yaSinCuenta) {
            // Sent through the caller's executor with its errors discarded, so restoring the
            // session neither stops nor marks the run.
            sinTrampa_.paso([&] { ejecuta_(conexion_, QStringLiteral("SET NOCOUNT OFF")); });
            conexion_.Conexion().Errors().Clear();
        }
        return completa;
    }

    bool correCiclos()
    {
        // Only in these files is the account view replaced by VistaCuentas.
        const bool archivoDeVistas =
            archivo_.contains(QStringLiteral("VISTAS")) || archivo_.contains(QStringLiteral("COMPLETO"));
        // A batch that ran without error never runs again.
        std::vector<bool> pendiente(size_t(bloques_.size()), true);
        // A further pass follows only when the pass before it met a missing object.
        for (int pase = 1; pase <= MaximoPases; ++pase) {
            bool repetir = false;
            for (qsizetype i = 0; i < bloques_.size(); ++i) {
                if (!pendiente[size_t(i)])
                    continue;
                QString texto;
                // Markers are replaced at each pass, so <NOW> is the time of that attempt.
                paso([&] { texto = ReemplazaMarcadores(bloques_[i], conexion_); });
                // Can stop the run only before any batch has been sent, while trampa_ still
                // applies.
                if (trampa_.salio())
                    return false;
                CedeAlBucle();
                // Batches whose text lacks the filter count as done and are never sent.
                if (!filtro_.isEmpty() && !texto.contains(filtro_)) {
                    pendiente[size_t(i)] = false;
                    continue;
                }
                // The batch's own view text is replaced whole by the confidential or the plain
                // definition.
                if (archivoDeVistas && texto.contains(QStringLiteral("CREATE VIEW dbo.SS_MA_CUENTAS")))
                    texto = VistaCuentas(confidencial_);
                MuestraEstado(QStringLiteral("Ciclo: ") + QString::number(pase) + QStringLiteral("(") +
                                  QString::number(i) + QStringLiteral(" de ") + QString::number(bloques_.size() - 1) +
                                  QStringLiteral(")"),
                              ventana_);
                // From here on every failure is passed over, starting with this first batch.
                ignorando_ = true;
                // The statistics format waits for a second pass; drops never repeat.
                const bool espera = pase == 1 && texto.contains(QStringLiteral("FMT_ESTADISTICAFH"));
                const bool omite = pase > 1 && texto.contains(QStringLiteral("drop "));
                bool fallo = false;
                if (!espera && !omite && !texto.trimmed().isEmpty()) {
                    bool ejecutado = false;
                    paso([&] {
                        ejecuta_(conexion_, texto);
                        ejecutado = true;
                    });
                    // ejecutado stays false when the executor raises, since sinTrampa_ resumes
                    // past the failure.
                    fallo = !ejecutado;
                }
                // A waiting batch stays pending, but it runs in pass 2 only if some batch set
                // repetir. A batch whose sending raised also stays pending.
                pendiente[size_t(i)] = espera || fallo;
                // Checked even for a batch that was not sent. The collection is then cleared, so
                // each batch sees only its own errors.
                revisaErrores(texto, repetir);
                CedeAlBucle();
            }
            if (!repetir)
                break;
        }
        return true;
    }

    void revisaErrores(const QString& texto, bool& repetir)
    {
        ErroresDatos& errores = conexion_.Conexion().Errors();
        if (errores.Count() > 0) {
            const ErrorDatos& primero = errores.Item(0);
            // Tolerated errors are not logged, yet a missing object still asks for another pass,
            // as a later batch may create it.
            if (!Tolerado(primero.NativeError)) {
                registra(primero, texto);
                erroresRegistrados_ = true;
            }
            if (!repetir && primero.NativeError == NumeroNativo::ObjetoInexistente)
                repetir = true;
        }
        errores.Clear();
    }

    void registra(const ErrorDatos& error, const QString& texto)
    {
        const QLocale local;
        // Each entry holds a star line, the local short date and time, the native number and
        // description, a star line, the batch as sent, and a closing star line.
        const QString entrada = Estrellas + CRLF + local.toString(QDate::currentDate(), QLocale::ShortFormat) +
                                QStringLiteral(" - ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) +
                                CRLF + QStringLiteral("  Error ") + QString::number(error.NativeError) +
                                QStringLiteral(" ") + error.Description + CRLF + Estrellas + CRLF + texto + CRLF +
                                Estrellas + CRLF;
        // Written in code page 1252, the encoding the script was read in.
        paso([&] { AgregaAlArchivoTemporal(nombreLog_, ACp1252(entrada)); });
    }

    void anunciaErrores()
    {
        // No notice is given when nothing was logged or when the module's additional parameter is
        // "Automatica".
        if (!erroresRegistrados_ || Modulo().ParametroAdicional == QStringLiteral("Automatica"))
            return;
        QString rutaLog;
        // The log is in the system's temporary folder, and it is opened with its associated
        // program after the message.
        paso([&] { rutaLog = CarpetaTemporalSistema() + nombreLog_; });
        dialogos().MsgBox(QStringLiteral("Se detectaron errores, consulte el archivo ") + rutaLog);
        paso([&] { AbreArchivoAsociado(rutaLog, true); });
    }

    const QString archivo_;
    QObject* const ventana_;
    const QString filtro_;
    bool& autorizado_;
    ConexionDatos& conexion_;
    const EjecutaSentencia ejecuta_;

    // The stages check trampa_.salio() after their steps, so an exit reported by this dialog
    // policy ends the run.
    GuardaErrores trampa_{politicas::dialogo(
        [](const Err& e) { return MuestraError(e, std::nullopt, QStringLiteral("Ejecutar")); })};
    // Resumes past every failure. Used for all steps from the first batch on, and for steps whose
    // failure must not matter.
    GuardaErrores sinTrampa_{politicas::reanudaTodo()};
    bool ignorando_ = false;

    // In the temporary folder, found and checked again at every write.
    QString nombreLog_;
    bool confidencial_ = false;
    QStringList lineas_;
    QStringList bloques_;
    // Cleared only by a No in the IF NOT EXISTS error dialog.
    bool mostrarErrores_ = true;
    // Set when an error that is not tolerated is logged; it decides the closing notice.
    bool erroresRegistrados_ = false;
};

}

void Ejecutar(const QString& ArchivoScript, QObject* Ventana, const QString& Filtro, bool& Autorizado,
              bool ModoIfNotExists)
{
    // The default executor sends each batch with the connection's Ejecuta.
    Ejecutar(ArchivoScript, Ventana, Filtro, Autorizado, ModoIfNotExists,
             [](ConexionDatos& conexion, const QString& sql) { conexion.Ejecuta(sql); });
}

void Ejecutar(const QString& ArchivoScript, QObject* Ventana, const QString& Filtro, bool& Autorizado,
              bool ModoIfNotExists, const EjecutaSentencia& ejecuta)
{
    // An empty path does nothing: no log is made and nothing is asked.
    if (ArchivoScript.isEmpty())
        return;
    Corrida(ArchivoScript, Ventana, Filtro, Autorizado, ejecuta).corre(ModoIfNotExists);
}
