#include "support/ComoRaiz.h"

#include "support/ParteReal.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

struct Salida {
    int codigo;
    QString texto;
};

// The child's output says why it failed or skipped, so both streams are kept.
Salida Unshare(const QStringList& argumentos, const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("unshare"), argumentos);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// The options unshare takes here for a kind of namespace, asked once a
// process; none, with unshare's reason, where not even a user namespace can
// be made.
struct Espacio {
    QStringList opciones;
    QString motivo;
};

// The first of the ways given that unshare takes.
Espacio Prueba(const QList<QStringList>& formas)
{
    Espacio e;
    for (const QStringList& opciones : formas) {
        const Salida prueba = Unshare(opciones + QStringList{QStringLiteral("--"), QStringLiteral("true")});
        if (prueba.codigo == 0)
            return Espacio{opciones, {}};
        e.motivo = prueba.texto.trimmed();
    }
    return e;
}

// Root of a user namespace of its own, with the kind given; without
// subordinate ids only the user's own id is mapped.
QList<QStringList> ComoRaizDeUnEspacioPropio(const QString& tipo)
{
    const QStringList base{QStringLiteral("--map-root-user"), tipo};
    return {base + QStringList{QStringLiteral("--map-auto")}, base};
}

const Espacio& EspacioPropio()
{
    static const Espacio espacio = Prueba(ComoRaizDeUnEspacioPropio(QStringLiteral("--mount")));
    return espacio;
}

// Root takes the network namespace alone: in a user namespace it would lose
// its rights over other users' folders, the test program's among them when
// it runs in a user's closed home. Where even root may not (a container),
// a user namespace is the way left.
const Espacio& RedPropia()
{
    static const Espacio espacio = [] {
        QList<QStringList> formas = ComoRaizDeUnEspacioPropio(QStringLiteral("--net"));
        if (::geteuid() == 0)
            formas.prepend({QStringLiteral("--net")});
        return Prueba(formas);
    }();
    return espacio;
}

// Marks the child that already runs in a network namespace of its own.
const char* const VariableRedPropia = "ESCANEO_RED_PROPIA";

// What gtest printed as the reason of the child's skip.
QString MotivoDeOmision(const QString& salida)
{
    static const QRegularExpression motivo(QStringLiteral(": Skipped\\n(.*?)\\n*\\[  SKIPPED \\]"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = motivo.match(salida);
    return m.hasMatch() ? m.captured(1) : salida;
}

// A void function, where gtest's FAIL and GTEST_SKIP end it.
void Repite(const Espacio& espacio, const QProcessEnvironment& entorno)
{
    EXIGE_PARTE_REAL(!QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty(),
                     "unshare is not installed (Debian package util-linux)");
    if (espacio.opciones.isEmpty()) {
        GTEST_SKIP() << "this test needs namespaces of its own, and no user namespace can be made: "
                     << espacio.motivo.toStdString();
    }
    const ::testing::TestInfo* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    const Salida hijo = Unshare(espacio.opciones + QStringList{QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                                                               QStringLiteral("--gtest_filter=%1.%2")
                                                                   .arg(QLatin1String(prueba->test_suite_name()),
                                                                        QLatin1String(prueba->name()))},
                                entorno);
    // The child's program says by its exit code alone that it skipped.
    if (hijo.codigo == CODIGO_SALTADA) {
        GTEST_SKIP() << MotivoDeOmision(hijo.texto).toStdString();
    }
    // A filter that matched nothing fails the child's program too.
    ASSERT_EQ(hijo.codigo, 0) << "as root of namespaces of its own:\n" << hijo.texto.toStdString();
}

// A new network namespace has its loopback down.
void LevantaLoopback()
{
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq interfaz{};
    std::strncpy(interfaz.ifr_name, "lo", IFNAMSIZ - 1);
    const bool hecho = s >= 0 && ::ioctl(s, SIOCGIFFLAGS, &interfaz) == 0
                       && (interfaz.ifr_flags |= IFF_UP, ::ioctl(s, SIOCSIFFLAGS, &interfaz) == 0);
    if (s >= 0)
        ::close(s);
    ASSERT_TRUE(hecho) << "the loopback of the test's own network namespace: " << std::strerror(errno);
}

}

bool RepetidaComoRaiz()
{
    if (::geteuid() == 0)
        return false;
    Repite(EspacioPropio(), QProcessEnvironment::systemEnvironment());
    return true;
}

bool RepetidaEnRedPropia()
{
    if (qEnvironmentVariableIsSet(VariableRedPropia)) {
        LevantaLoopback();
        return ::testing::Test::HasFatalFailure();
    }
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(VariableRedPropia), QStringLiteral("1"));
    Repite(RedPropia(), entorno);
    return true;
}
