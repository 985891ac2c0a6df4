/*
 * Starts the program's session: the command line comes from the caller, from the process's own
 * arguments, or from the workstation's INI section, and its keys fill the module state and the
 * main connection's settings. The main database is connected, then the statistics connection, and,
 * when a database is named, the report string, lookups and configuration are prepared. Each step
 * runs inside a GuardaErrores guard whose policy decides what a failure does. IniciaConexion tests
 * g.salio() before its later blocks, while ConectaEstadisticas passes over every failure and
 * always ends with a positive TimeOut.
 */
#include "services/Arranque.h"

#include "platform/base/GuardaErrores.h"
#include "platform/base/LineaDelProceso.h"
#include "services/AccesoModulo.h"
#include "services/CargaConfiguracion.h"
#include "services/CatalogoBusquedas.h"
#include "services/Configuracion.h"
#include "services/LineaComando.h"
#include "services/Modulo.h"
#include "services/Objetos.h"
#include "services/Provision.h"

namespace {

const QString ArchivoIni = QStringLiteral("TQ484hz.INI");
// At once the statistics database, its login, the login's password and its default database.
const QString NombreEstadisticas = QStringLiteral("QX_PRESIDIUMBAR");
// The table the start-up reads first: a main database without it (an empty
// file, another program's database) is no database of this system.
const QString TablaDelSistema = QStringLiteral("TA_CONFIGURACION");
// Used when the statistics configuration gives no positive TimeOut; IniciaConexion then applies it
// as the main connection's command time-out.
constexpr int16_t TiempoEsperaPorDefecto = 360;
// Shared by leeLinea and lineaDelProceso, so the key whose value is read is the same key that gets
// overwritten in the process's line.
constexpr const char* ClavePassword = "@Password";

// Only the connection's four values; the other keys of the line go straight into EstadoModulo.
struct DatosLinea {
    QString servidor, baseDatos, usuario, password;
};

// What the suite's menu passed after the program's name, read from the
// line the application kept: every user of the machine reads the process's
// own arguments, so the password is overwritten there once read.
QString lineaDelProceso()
{
    // Read before it is overwritten, so the returned copy still carries the password that leeLinea
    // needs.
    const QString linea = LineaDelProceso();
    TapaValorEnLineaDelProceso(QString::fromLatin1(ClavePassword));
    return linea;
}

// The workstation's connection kept in the INI file, written as a command line.
QString lineaDesdeIni()
{
    const Utilidades& u = ObjUtilidades();
    const LectorIni& ini = ObjLectorIni();
    // For machine HOST and user USER the section is "HOST|USERBaseDeDatos".
    const QString seccion = ObjSistema().NombreMaquina().toUpper() + QLatin1Char('|')
                            + ObjSistema().UsuarioWindows().toUpper() + QStringLiteral("BaseDeDatos");
    // When codificado is set, the value is decoded after reading, so the default must be given
    // encoded too; the result then goes through Reemplaza for "|".
    auto lee = [&](const QString& clave, const QString& porDefecto, bool codificado) {
        QString valor = ini.LeeValor(ArchivoIni, seccion, clave, porDefecto);
        if (codificado)
            valor = u.Decodifica(valor);
        return u.Reemplaza(valor, QStringLiteral("|"));
    };
    const QString servidor = lee(QStringLiteral("Servidor"), QString(), false);
    const QString base = lee(QStringLiteral("DbName"), QString(), false);
    const QString usuario = lee(QStringLiteral("Usuario"), u.Codifica(QStringLiteral("Corvane")), true);
    const QString password = lee(QStringLiteral("UserPassWord"), u.Codifica(QStringLiteral("brasken")), true);
    // The keys here are lower case ("@server", "@dbname"), which ValorLineaComando still finds for
    // leeLinea because it ignores case; the blank after each "=" is trimmed from the value.
    return QStringLiteral("@server=") + servidor + QStringLiteral("; @dbname= ") + base
           + QStringLiteral("; @usuario= ") + usuario + QStringLiteral("; @Password= ") + password
           + QStringLiteral("; @ParametroAdicional=; @Caja=1;") + QStringLiteral("krim@");
}

void fijaClaveEstacion()
{
    EstadoModulo& m = Modulo();
    // Upper-cased "HOST|USER", which is also the INI section the FlatToolbars value is read from,
    // with "1" when it is absent.
    m.ClaveEstacionSesion = ObjSistema().NombreMaquina().toUpper() + QLatin1Char('|')
                            + ObjSistema().UsuarioWindows().toUpper();
    // The length is checked after trimming, but left(50) cuts the untrimmed key.
    if (m.ClaveEstacionSesion.trimmed().size() > 50)
        m.ClaveEstacionSesion = m.ClaveEstacionSesion.left(50);
    m.FlatToolbars = Val(ObjLectorIni().LeeValor(ArchivoIni, m.ClaveEstacionSesion, QStringLiteral("FlatToolbars"),
                                                 QStringLiteral("1")));
}

// Keys that are absent give an empty value, except @Caja, which gives "1"; "@Usuario" does not
// match "@UsuarioLogeado", because the key must be followed by "=".
DatosLinea leeLinea(const QString& linea)
{
    EstadoModulo& m = Modulo();
    auto valor = [&](const char* clave, const QString& siFalta = QString()) {
        return ValorLineaComando(linea, QString::fromLatin1(clave)).value_or(siFalta);
    };
    DatosLinea d;
    m.ParametroAdicional = valor("@ParametroAdicional");
    m.MenuActual = valor("@Menu");
    d.servidor = valor("@Server");
    d.baseDatos = valor("@DbName");
    d.usuario = valor("@Usuario");
    d.password = valor(ClavePassword);
    m.UsuarioActual = valor("@UsuarioLogeado");
    m.CajaActual = valor("@Caja", QStringLiteral("1"));
    return d;
}

// "#" before the server names an Oracle data source: the database is the source.
void detectaOracle(DatosLinea& d, QString& cadenaConexion)
{
    if (!d.servidor.startsWith(QLatin1Char('#')))
        return;
    // The "#" is dropped whether or not a string gets built: "#ORA" becomes server "ORA".
    d.servidor.remove(0, 1);
    // A connection string supplied by the caller is kept as given.
    if (cadenaConexion.trimmed().isEmpty())
        cadenaConexion = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=") + d.baseDatos
                         + QStringLiteral(";User Id=") + d.usuario + QStringLiteral(";Password=") + d.password
                         + QLatin1Char(';');
}

// Only when a database is named: the report string, the lookup object and
// its catalogue, and the configuration.
void preparaReportesYBusquedas(GuardaErrores& g)
{
    EstadoModulo& m = Modulo();
    ConexionDatos& cn = ConexionPrincipal();
    // Each step has its own guard call, so under a resuming policy one failure does not skip the
    // others.
    g.paso([&] {
        m.CadenaConexionReporte = QStringLiteral("DSN=") + cn.BaseDatos() + QStringLiteral("; UID=") + cn.Usuario()
                                  + QStringLiteral("; PWD=") + cn.Password();
    });
    g.paso([&] { ObjReporte().setCarpetaPrograma(m.CarpetaPrograma); });
    g.paso([&] { cn.Conexion().setDefaultDatabase(cn.BaseDatos()); });
    g.paso([&] {
        Buscador& b = ObjBuscador();
        b.setConexion(&cn);
        b.setProveedor(cn.Proveedor());
        b.setActivo(true);
    });
    g.paso([&] { PreparaCatalogoBusquedas(m.CarpetaPrograma); });
    g.paso([&] { CargaConfiguracion(m.CarpetaPrograma); });
}

}

// CadenaConexion is both input and output: detectaOracle may fill it. The result is whether the
// main connection is open at the end, which includes the case where it was already open on entry.
bool IniciaConexion(bool UsaIniSiVacia, const QString& LineaComando, QString& CadenaConexion, int ModoConexion)
{
    EstadoModulo& m = Modulo();
    ConexionDatos& cn = ConexionPrincipal();
    // A LlamadaInvalida failure is let through; any other failure ends the guard silently, which
    // the later g.salio() checks see.
    GuardaErrores g(politicas::dejaPasar({NumeroError::LlamadaInvalida}, politicas::saleEnSilencio()));
    QString linea;
    DatosLinea d;

    g.paso([&] {
        m.CarpetaPrograma = ObjUtilidades().AgregaBarra(ObjSistema().CarpetaPrograma());
        m.ArchivoAyuda = m.CarpetaPrograma + QStringLiteral("htmlhelp/vesperlinko.chm");
    });
    m.ColorLetraFoco = 0;
    m.ColorFondoFoco = 0xFFFFFF;
    // Falls back to the process's line only when no line is passed, and that read blanks the
    // password in the process's arguments.
    linea = LineaComando.isEmpty() ? lineaDelProceso() : LineaComando;
    g.paso([&] {
        // The INI is used only when the line is blank and the caller allows it.
        if (linea.trimmed().isEmpty() && UsaIniSiVacia)
            linea = lineaDesdeIni();
    });
    g.paso([&] { fijaClaveEstacion(); });

    // When the connection is already open, the line is not parsed again and the connection is not
    // reset.
    if (!g.salio() && !cn.EstaConectado()) {
        d = leeLinea(linea);
        detectaOracle(d, CadenaConexion);
        g.paso([&] {
            cn.setUsuario(d.usuario);
            cn.setBaseDatos(d.baseDatos);
            cn.setPassword(d.password);
            cn.setServidor(ObtieneNombreServidor(d.servidor));
            cn.setTablaExigida(TablaDelSistema);
        });
        g.paso([&] {
            cn.Conecta(d.servidor.trimmed().isEmpty() || d.usuario.trimmed().isEmpty(), ModoConexion,
                       CadenaConexion, true, true);
        });
        // A failed connection returns before statistics, reports and RegistraAccesoModulo are
        // reached.
        if (!cn.EstaConectado())
            return false;
        // Must precede the time-out step, because ConectaEstadisticas is what sets m.TimeOut.
        g.paso([&] { ConectaEstadisticas(); });
        g.paso([&] { m.UsuarioActual = cn.Usuario(); });
        g.paso([&] { cn.Conexion().setCommandTimeout(m.TimeOut); });
        g.paso([&] { cn.Conexion().setIsolationLevel(NivelAislamiento::LecturaSinConfirmar); });
    }

    // Also runs when the connection was already open on entry.
    if (!g.salio() && !cn.BaseDatos().isEmpty())
        preparaReportesYBusquedas(g);
    g.paso([&] { RegistraAccesoModulo(QString()); });
    return cn.EstaConectado();
}

void ConectaEstadisticas()
{
    EstadoModulo& m = Modulo();
    ConexionDatos& principal = ConexionPrincipal();
    ConexionDatos& cv = ConexionEstadisticas();
    // Every failure is passed over, so the statistics connection may end unconnected while the
    // function still returns normally.
    GuardaErrores g(politicas::reanudaTodo());

    // Set before anything can fail, so every failure path leaves the default in place.
    m.TimeOut = TiempoEsperaPorDefecto;
    g.paso([&] {
        // An open statistics connection is closed before its settings are replaced.
        if (cv.EstaConectado())
            cv.Conexion().Close();
    });
    g.paso([&] {
        QString base = NombreEstadisticas, usuario = NombreEstadisticas, password = NombreEstadisticas;
        ConexionDatos* conexion = nullptr;
        CreaUsuarioBase(base, usuario, password, conexion);
    });
    // Engine, server and server folder are copied from the main connection, so the statistics
    // database is reached on the same server.
    g.paso([&] { cv.setMotor(principal.ObtieneMotor()); });
    g.paso([&] {
        cv.setServidor(principal.Servidor());
        cv.setCarpetaServidor(principal.CarpetaServidor());
    });
    cv.setBaseDatos(NombreEstadisticas);
    cv.setUsuario(NombreEstadisticas);
    cv.setPassword(NombreEstadisticas);
    g.paso([&] { cv.Conecta(false, 3, QString(), true, false); });
    if (cv.EstaConectado()) {
        g.paso([&] { cv.Conexion().setDefaultDatabase(NombreEstadisticas); });
        // Only read when connected; with no connection, TimeOut keeps the default set at the
        // start.
        g.paso([&] { m.TimeOut = CInt(Val(CfgCV(QStringLiteral("TimeOut")))); });
        if (m.TimeOut == 0) {
            g.paso([&] {
                GrabaCfgCV(QStringLiteral("TimeOut"), 0, QString(), false, QStringLiteral("BaseDeDatos"), true);
            });
        }
    }
    // A negative time-out would mean no limit at all on the server.
    if (m.TimeOut <= 0)
        m.TimeOut = TiempoEsperaPorDefecto;
}
