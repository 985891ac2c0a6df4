/*
 * Exercises the program's start-up against the test databases that BaseDePrueba prepares. inicia()
 * and IniciaConexion() connect the main database, load configuration into the module state, open
 * the statistics database and write an access row. The tests then read back that state, the stored
 * TIMEOUT, the Control_Acceso rows and the dialogs recorded in dialogos. Module state carries over
 * between calls, so tests that change the command line or a stored value call ReiniciaModulo()
 * before starting again. Two tests launch the separate arranque_aparte program, one to run several
 * first starts at once and one to read the password off its process arguments.
 */
#include "support/modulo/BaseDePrueba.h"

#include "services/Arranque.h"
#include "services/Modulo.h"
#include "services/Objetos.h"
#include "support/ComoRaiz.h"
#include "support/FreeTdsDePrueba.h"
#include "support/ParteReal.h"
#include "support/SqlServerDePrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Fixture adding a reader for the TIMEOUT row, so tests can compare the stored text with the value
// the module uses.
class Arranque : public BaseDePrueba {
protected:
    QString timeOutGuardado()
    {
        // Queries the statistics file rather than the main database, because TA_CONFIGURACION
        // lives there.
        return valor(QStringLiteral("SELECT Valor FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'"),
                     archivoEstadisticas())
            .toString();
    }
};

}

TEST_F(Arranque, ConnectsAndSetsUpTheRunAsTheDatabaseUser)
{
    // The fixture's command line carries user demo with password clave and a logged user JUAN; the
    // login user is the one that wins.
    ASSERT_TRUE(inicia());
    const EstadoModulo& m = Modulo();
    EXPECT_EQ(m.UsuarioActual, "demo") << "the logged user JUAN gives way to the login";
    EXPECT_EQ(m.ParametroAdicional, "Opcion:1001,FC  000100000012A,2|");
    EXPECT_EQ(m.MenuActual, "ESC01");
    EXPECT_EQ(m.CajaActual, "1");
    // The report connection string is built from the main database path and the login's
    // credentials.
    EXPECT_EQ(m.CadenaConexionReporte, "DSN=" + archivoBase + "; UID=demo; PWD=clave");
    EXPECT_EQ(m.ArchivoAyuda, m.CarpetaPrograma + "htmlhelp/vesperlinko.chm");
    EXPECT_EQ(ObjReporte().CarpetaPrograma(), m.CarpetaPrograma);
    // The station key is the machine name and the Windows user joined by a bar and upper-cased; it
    // is cut to 50 characters, so long names are truncated rather than rejected.
    const QString estacion = (ObjSistema().NombreMaquina() + "|" + ObjSistema().UsuarioWindows()).toUpper();
    EXPECT_EQ(m.ClaveEstacionSesion, estacion.left(50));

    EXPECT_TRUE(ObjBuscador().Activo());
    EXPECT_TRUE(ObjBuscador().ArchivoCatalogo().endsWith("/consultas.kzr"));
    EXPECT_TRUE(QFileInfo(ObjBuscador().ArchivoCatalogo()).isFile());
    // Both values are set on the main connection during start-up; 360 is the default timeout that
    // the TIMEOUT tests below also expect.
    EXPECT_EQ(ConexionPrincipal().Conexion().IsolationLevel(), 256);
    EXPECT_EQ(ConexionPrincipal().Conexion().CommandTimeout(), 360);
    EXPECT_TRUE(ConexionEstadisticas().EstaConectado());

    EXPECT_EQ(m.TituloClientes, "Clientes");
    // Exactly one row for this user and form means the start-up logged its access once.
    EXPECT_EQ(cuenta("Control_Acceso WHERE NombreUsuario = 'demo' AND Formulario = 'SERVICES_TESTS'"), 1);
    EXPECT_TRUE(dialogos->avisos.empty());
}

// With no TIMEOUT row, start-up writes one with Valor '0' and the module falls back to 360.
TEST_F(Arranque, MissingTimeOutIsStoredAsZeroAndCountsAs360)
{
    ASSERT_TRUE(inicia());
    EXPECT_EQ(Modulo().TimeOut, 360);
    EXPECT_EQ(timeOutGuardado(), "0");
}

TEST_F(Arranque, StoredTimeOutIsUsedOnlyWhenItIsAPositiveInteger)
{
    // A row without Valor is inserted once; each case then overwrites only its value.
    ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave) VALUES ('BaseDeDatos', 'TIMEOUT')"),
            archivoEstadisticas());
    // Each case pairs a stored text with the value expected in use: 600 is taken, while -5 and
    // 70000 both fall back to 360.
    const std::pair<const char*, int> casos[] = {{"600", 600}, {"-5", 360}, {"70000", 360}};
    for (const auto& [guardado, usado] : casos) {
        ejecuta(QStringLiteral("UPDATE TA_CONFIGURACION SET Valor = '%1'").arg(QLatin1String(guardado)),
                archivoEstadisticas());
        // Resets module state so the next start reads the new stored value instead of keeping the
        // earlier one.
        ReiniciaModulo();
        ASSERT_TRUE(inicia());
        EXPECT_EQ(Modulo().TimeOut, usado) << guardado;
        EXPECT_EQ(ConexionPrincipal().Conexion().CommandTimeout(), usado) << guardado;
        // The stored text is never rewritten, even when it was rejected.
        EXPECT_EQ(timeOutGuardado(), guardado) << "left as stored";
    }
}

TEST_F(Arranque, MissingStatisticsDatabaseAsksForTheCreationScriptAndGoesOn)
{
    // With the statistics file gone, start-up shows one notice naming completocve.sql and carries
    // on without that connection.
    QFile::remove(archivoEstadisticas());
    ASSERT_TRUE(inicia());
    ASSERT_EQ(dialogos->avisos.size(), 1u);
    EXPECT_TRUE(dialogos->avisos[0].mensaje.startsWith("No se encuentra el archivo "));
    EXPECT_TRUE(dialogos->avisos[0].mensaje.contains("completocve.sql"));
    EXPECT_FALSE(ConexionEstadisticas().EstaConectado());
    EXPECT_EQ(Modulo().TimeOut, 360);
    EXPECT_TRUE(Modulo().ConfiguracionCargada);
    // The demo database already holds one access row; start-up adds the second even with no
    // statistics database.
    EXPECT_EQ(cuenta("Control_Acceso"), 2);
}

TEST_F(Arranque, NoConnectionEndsTheStartUpSilently)
{
    // With the main database file gone, inicia() fails without any notice, and the attempt must
    // not recreate the file.
    QFile::remove(archivoBase);
    EXPECT_FALSE(inicia());
    EXPECT_FALSE(ConexionPrincipal().EstaConectado());
    EXPECT_FALSE(Modulo().ConfiguracionCargada);
    EXPECT_FALSE(QFileInfo::exists(archivoBase)) << "a missing database is never created";
    EXPECT_TRUE(dialogos->avisos.empty());

    QString cadena;
    // A blank command line with the INI fallback off (first argument false) also fails.
    EXPECT_FALSE(IniciaConexion(false, QStringLiteral("   "), cadena, 3)) << "blank line, fallback off";
}

TEST_F(Arranque, BlankLineUsesTheWorkstationIniWhenAllowed)
{
    const Utilidades& u = ObjUtilidades();
    // The INI sits in the program folder; its section is the upper-cased machine name, a bar, the
    // upper-cased Windows user and the suffix BaseDeDatos.
    const QString ini = ObjSistema().CarpetaPrograma() + "/TQ484hz.INI";
    const QString seccion =
        ObjSistema().NombreMaquina().toUpper() + "|" + ObjSistema().UsuarioWindows().toUpper() + "BaseDeDatos";
    ObjLectorIni().EscribeValor(QStringLiteral("TQ484hz.INI"), seccion, "Servidor", "sqlite");
    ObjLectorIni().EscribeValor(QStringLiteral("TQ484hz.INI"), seccion, "DbName", archivoBase);
    // User and password are stored encoded with Codifica. The stored password cla|ve is read back
    // as clave, so a bar in it is dropped on the way in.
    ObjLectorIni().EscribeValor(QStringLiteral("TQ484hz.INI"), seccion, "Usuario", u.Codifica("demo"));
    ObjLectorIni().EscribeValor(QStringLiteral("TQ484hz.INI"), seccion, "UserPassWord", u.Codifica("cla|ve"));

    QString cadena;
    // true allows the INI fallback for the blank line.
    const bool conectado = IniciaConexion(true, QStringLiteral("  "), cadena, 3);
    // The INI is removed before any assertion, so a failing assertion cannot leave it behind for
    // other tests.
    QFile::remove(ini);
    ASSERT_TRUE(conectado);
    EXPECT_EQ(ConexionPrincipal().Usuario(), "demo");
    EXPECT_EQ(ConexionPrincipal().Password(), "clave");
    // With no @Caja or @ParametroAdicional given, the register defaults to 1 and the extra
    // parameter is empty.
    EXPECT_EQ(Modulo().CajaActual, "1");
    EXPECT_EQ(Modulo().ParametroAdicional, "");
}

TEST_F(Arranque, SecondCallKeepsTheConnectionAndLogsAnotherAccess)
{
    ASSERT_TRUE(inicia());
    QString cadena;
    // The second call's @Caja, @Server and @Usuario are ignored: the open connection and the
    // module values stay, yet one more access row is written.
    ASSERT_TRUE(IniciaConexion(false, QStringLiteral("@Caja=7;@Server=otro;@Usuario=otro;"), cadena, 3));
    EXPECT_EQ(Modulo().CajaActual, "1");
    EXPECT_EQ(ConexionPrincipal().Usuario(), "demo");
    EXPECT_EQ(cuenta("Control_Acceso WHERE Formulario = 'SERVICES_TESTS'"), 2);
}

TEST_F(Arranque, HashServerBuildsTheOracleConnectionString)
{
    QString cadena;
    // A server name starting with # selects the OLE DB Oracle provider string. The call is
    // expected to fail, yet cadena comes back filled and the server is stored without the #.
    EXPECT_FALSE(IniciaConexion(
        false, QStringLiteral("@Server=#ORCL;@DbName=XE;@Usuario=operador;@Password=clave7;"), cadena, 3));
    EXPECT_EQ(cadena, "Provider=OraOLEDB.Oracle.1;Data Source=XE;User Id=operador;Password=clave7;");
    EXPECT_EQ(ConexionPrincipal().Servidor(), "ORCL");

    ReiniciaModulo();
    // A non-empty cadena passed in is kept as given instead of being replaced by the Oracle
    // string.
    QString propia = QStringLiteral("DSN=propio;");
    EXPECT_FALSE(IniciaConexion(false, QStringLiteral("@Server=#ORCL;@DbName=XE;@Usuario=operador;"), propia, 3));
    EXPECT_EQ(propia, "DSN=propio;");
}

TEST_F(Arranque, TheServerTextOfTheCommandLineReachesItsPortThroughFreeTds)
{
    if (RepetidaEnRedPropia())
        return;
    FreeTdsDePrueba freeTds;
    // falta() is empty only when FreeTDS is usable; otherwise its text is the reason handed to
    // EXIGE_PARTE_REAL.
    EXIGE_PARTE_REAL(freeTds.falta().isEmpty(), freeTds.falta().toStdString());
    // The test server maps instance SQLEXPRESS to PuertoSqlExpress, listens on 1433, 14330 and
    // PuertoSqlExpress, and records each login that reaches it.
    SqlServerDePrueba servidor({{QStringLiteral("SQLEXPRESS"), PuertoSqlExpress}}, {1433, 14330, PuertoSqlExpress});
    ASSERT_TRUE(servidor.disponible()) << servidor.motivo().toStdString();
    // The start-up keeps the host alone of "host:port" and "tcp/host:port".
    const std::pair<const char*, int> casos[] = {{"127.0.0.1\\SQLEXPRESS", PuertoSqlExpress},
                                                 {"127.0.0.1,14330", 14330},
                                                 {"tcp/127.0.0.1:14330", 1433}};
    // Tracing the cases: the instance form resolves to PuertoSqlExpress, the comma form keeps
    // 14330, and the tcp/host:port form loses its port, so the login lands on 1433.
    for (const auto& [texto, puerto] : casos) {
        ReiniciaModulo();
        QString cadena;
        // Expected to fail; what is checked is which port the attempt reached and with which user.
        EXPECT_FALSE(IniciaConexion(
            false, QStringLiteral("@Server=%1;@DbName=Contab;@Usuario=operador;@Password=clave;").arg(QLatin1String(texto)),
            cadena, 3));
        const auto llegada = servidor.siguiente();
        ASSERT_TRUE(llegada) << texto;
        EXPECT_EQ(llegada->puerto, puerto) << texto;
        EXPECT_EQ(llegada->usuario, QStringLiteral("operador")) << texto;
        // The statistics database is sought on the main connection's server.
        // No login gets past the stand-in, so the main connection is closed
        // and each provisioning step on it tells so; the operator goes on.
        const size_t antes = dialogos->avisos.size();
        // Queues four Ignorar answers so that each notice raised while provisioning lets the run
        // go on.
        for (int i = 0; i < 4; ++i)
            dialogos->responde(Resultado::Ignorar);
        ConectaEstadisticas();
        // Only the notices raised by this ConectaEstadisticas call are checked, counting from
        // antes.
        for (size_t i = antes; i < dialogos->avisos.size(); ++i)
            EXPECT_TRUE(dialogos->avisos[i].mensaje.contains(QLatin1String("(3704)")))
                << dialogos->avisos[i].mensaje.toStdString();
        const auto estadisticas = servidor.siguiente();
        ASSERT_TRUE(estadisticas) << texto;
        EXPECT_EQ(estadisticas->puerto, puerto) << texto;
        // The statistics login uses the user QX_PRESIDIUMBAR, not the operator's.
        EXPECT_EQ(estadisticas->usuario, QStringLiteral("QX_PRESIDIUMBAR")) << texto;
    }
}

TEST_F(Arranque, WhileAnotherProgramHoldsTheDatabaseTheStartShowsItWaitsAndWhyItGaveUp)
{
    // A small stored TIMEOUT of 2 is set before the lock is taken, keeping the start-up's waits
    // short.
    ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES ('BaseDeDatos', 'TIMEOUT', '2')"),
            archivoEstadisticas());
    // The fixture's own connection opens a transaction that holds the lock start-up runs into; it
    // is rolled back only after inicia() returns.
    ejecuta(QStringLiteral("BEGIN TRANSACTION"));
    ejecuta(QStringLiteral("INSERT INTO TA_MENU (Clave, Nombre) VALUES ('ZZ', 'otro programa')"));
    ASSERT_TRUE(inicia()) << "the start goes on without what it could not write";
    ejecuta(QStringLiteral("ROLLBACK TRANSACTION"));

    const auto& espera = dialogos->espera;
    const auto veces = [&](const QString& e) { return std::count(espera.begin(), espera.end(), e); };
    EXPECT_GT(veces(QStringLiteral("Muestra:Esperando la base de datos...")), 0);
    // Every Muestra of the waiting dialog must be matched by a Cierra, so no wait dialog is left
    // open.
    EXPECT_EQ(veces(QStringLiteral("Muestra:Esperando la base de datos...")), veces(QStringLiteral("Cierra")));
    const QStringList mensajes = dialogos->mensajes();
    ASSERT_FALSE(mensajes.isEmpty());
    EXPECT_TRUE(mensajes.first().contains(archivoBase + QStringLiteral(": otro programa la tiene bloqueada")))
        << mensajes.first().toStdString();
    EXPECT_TRUE(mensajes.last().contains(QStringLiteral("bloqueada"))) << "the failed access row says why";
    // No new access row is written, since that insert was blocked by the lock.
    EXPECT_EQ(cuenta("Control_Acceso"), 1) << "only the demo's row";
}

// Programs started together on a fresh database, its statistics database
// missing: every one connects to both, and the one statistics file they
// build between them is whole.
TEST_F(Arranque, FourProgramsStartingTogetherOnAFreshDatabaseAllConnect)
{
    // Repeats three times, each round on a new BaseDemo, so a race that one round misses can still
    // show.
    for (int ronda = 0; ronda < 3; ++ronda) {
        BaseDemo fresca;
        // The statistics file is deleted, so all four programs find it missing at the same moment.
        ASSERT_TRUE(QFile::remove(fresca.archivoEstadisticas()));
        const QString linea =
            QStringLiteral("@Server=sqlite;@DbName=%1;@Usuario=demo;@Password=clave;").arg(fresca.archivoBase);
        std::vector<std::unique_ptr<QProcess>> programas;
        for (int i = 0; i < 4; ++i) {
            programas.push_back(std::make_unique<QProcess>());
            programas.back()->start(QStringLiteral(ESCANEO_BINARY_DIR "/arranque_aparte"), {linea});
            // arranque_aparte runs on until its stdin is closed, as the last test shows, so
            // closing it now lets each program finish once started.
            programas.back()->closeWriteChannel();
        }
        for (auto& p : programas) {
            ASSERT_TRUE(p->waitForFinished(60000));
            const QString salida = QString::fromUtf8(p->readAllStandardOutput());
            EXPECT_EQ(p->exitCode(), 0) << "round " << ronda << ": " << salida.toStdString();
            // Any "aviso:" in a child's output means it raised a notice.
            EXPECT_FALSE(salida.contains(QStringLiteral("aviso:"))) << salida.toStdString();
        }
        // Exactly one TIMEOUT row shows the four starts did not each insert their own.
        EXPECT_EQ(fresca.valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE Clave = 'TIMEOUT'"),
                               fresca.archivoEstadisticas())
                      .toInt(),
                  1);
        // The demo's own row plus one row for each program.
        EXPECT_EQ(fresca.cuenta(QStringLiteral("Control_Acceso")), 1 + 4);
        // No hidden .*.tmp file may be left in the database folder after the programs end.
        const QStringList restos =
            QDir(fresca.dir.path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(restos.isEmpty()) << restos.join(u' ').toStdString();
    }
}

// Any user of the machine reads a process's command line: once the start-up
// has read it, the password is gone from it, and the run goes on with it.
TEST_F(Arranque, OnceStartedThePasswordIsGoneFromTheProcessCommandLineAndTheConnectionKeepsIt)
{
    const QString password = QStringLiteral("Pw-7f3c1e");
    QProcess programa;
    programa.start(QStringLiteral(ESCANEO_BINARY_DIR "/arranque_aparte"),
                   {lineaComando().replace(QStringLiteral("@Password=clave;"), "@Password=" + password + ";")});
    // Waits for the first line, which the program prints once both connections are up.
    while (!programa.canReadLine())
        ASSERT_TRUE(programa.waitForReadyRead(60000)) << programa.readAllStandardError().toStdString();
    EXPECT_EQ(programa.readLine(), "principal=1 estadisticas=1\n");

    // Reads the child's arguments as the kernel holds them, through Linux's /proc.
    QFile linea(QStringLiteral("/proc/%1/cmdline").arg(programa.processId()));
    ASSERT_TRUE(linea.open(QIODevice::ReadOnly));
    const QByteArray leida = linea.readAll();
    EXPECT_FALSE(leida.contains(password.toUtf8())) << leida.toStdString();
    // The password is overwritten with one x per character (nine for Pw-7f3c1e), while the
    // neighbouring keys are left as they were.
    EXPECT_TRUE(leida.contains(";@Usuario=demo;@Password=xxxxxxxxx;@UsuarioLogeado=JUAN;")) << leida.toStdString();

    // Closing stdin makes the program print its connection state and the password it kept, then
    // exit.
    programa.closeWriteChannel();
    ASSERT_TRUE(programa.waitForFinished(60000));
    EXPECT_EQ(programa.readAllStandardOutput(), "conectada=1 password=" + password.toUtf8() + "\n");
    EXPECT_EQ(programa.exitCode(), 0);
}
