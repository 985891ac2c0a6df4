#include "platform/base/Rutas.h"

#include "platform/base/ArchivoSeguro.h"
#include "platform/base/CarpetaPropia.h"
#include "platform/base/GuardaErrores.h"
#include "platform/base/LineaDeRegistro.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString TempDelUsuario()
{
    return qEnvironmentVariable("TEMP").trimmed();
}

// Where this user's temporary files go when the usual folder is refused: in
// the login's runtime folder, which only the system makes, else in the
// user's cache folder; no other user can make either first.
QString CarpetaDeReserva()
{
    const QString sesion = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!sesion.isEmpty())
        return AgregaBarra(sesion) + QStringLiteral("escaneo");
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    return AgregaBarra(cache.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : cache) +
           QStringLiteral("escaneo/tmp");
}

// The folders above it that are missing, made as the user's own; the folder
// itself is made and checked by AbreCarpetaPropia.
void HazCarpetasSuperiores(const QString& carpeta)
{
    QString ruta;
    const QStringList niveles = carpeta.split(u'/');
    for (qsizetype i = 0; i + 1 < niveles.size(); ++i) {
        ruta += niveles[i] + u'/';
        ::mkdir(QFile::encodeName(ruta).constData(), S_IRWXU);
    }
}

// Said once for the process, on standard error and in the error log of the
// folder used instead.
void AvisaReserva(const QString& propia, const QString& rechazo, const QString& reserva)
{
    static std::atomic<bool> dicho{false};
    if (dicho.exchange(true))
        return;
    const QString aviso = QStringLiteral("La carpeta temporal %1 no se usa (%2); se usa en su lugar %3.")
                              .arg(propia, rechazo, reserva);
    std::fprintf(stderr, "escaneo: %s\n", qUtf8Printable(aviso));
    // Standard error has it already: a log that cannot take it loses nothing else.
    GuardaErrores(politicas::reanudaTodo()).paso([&] {
        AgregaEnCarpetaPropia(reserva + QStringLiteral("/CVERR.LOG"),
                              LineaDeRegistro(QStringLiteral(" - CarpetaTemporal"), aviso, QString()));
    });
}

struct CarpetaAbierta {
    QString ruta;    // ending in "/"
    int descriptor;  // O_PATH, the caller's to close
};

// CarpetaTemporalPropia's folder, held open as it was checked.
CarpetaAbierta AbreCarpetaTemporalPropia()
{
    const QString tmp = qEnvironmentVariable("TMPDIR").trimmed();
    const QString propia =
        AgregaBarra(tmp.isEmpty() ? QStringLiteral("/tmp") : tmp) + QStringLiteral("escaneo-%1").arg(::geteuid());
    QString rechazo;
    if (const int descriptor = AbreCarpetaPropia(propia, rechazo); descriptor >= 0)
        return {propia + u'/', descriptor};
    const QString reserva = CarpetaDeReserva();
    HazCarpetasSuperiores(reserva);
    QString otro;
    const int descriptor = AbreCarpetaPropia(reserva, otro);
    if (descriptor < 0)
        FallaAccesoArchivo(propia, rechazo + QStringLiteral("; en su lugar %1: %2").arg(reserva, otro));
    AvisaReserva(propia, rechazo, reserva);
    return {reserva + u'/', descriptor};
}

}

QString AgregaBarra(const QString& carpeta)
{
    QString r = carpeta;
    while (r.endsWith(u'/'))
        r.chop(1);
    return r + u'/';
}

QString CarpetaTemporalPropia()
{
    const CarpetaAbierta carpeta = AbreCarpetaTemporalPropia();
    ::close(carpeta.descriptor);
    return carpeta.ruta;
}

QString CarpetaTemporalSistema()
{
    const QString carpeta = TempDelUsuario();
    return carpeta.isEmpty() ? CarpetaTemporalPropia() : AgregaBarra(carpeta);
}

void AgregaAlArchivoTemporal(const QString& nombre, const QByteArray& contenido)
{
    if (const QString carpeta = TempDelUsuario(); !carpeta.isEmpty()) {
        AgregaAlArchivo(AgregaBarra(carpeta) + nombre, contenido);
        return;
    }
    const CarpetaAbierta carpeta = AbreCarpetaTemporalPropia();
    AgregaAlArchivoEn(carpeta.descriptor, carpeta.ruta + nombre, contenido);
}

QString CarpetaDatosUsuario()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/escaneo/");
}
