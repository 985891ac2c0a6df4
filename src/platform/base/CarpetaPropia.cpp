/*
 * Checks that a folder is this user's own before anything is written in it: AbreCarpetaPropia
 * makes it when missing, opens it without following a link, and tests the open descriptor with
 * Defecto. AseguraCarpetaPropia only checks; AgregaEnCarpetaPropia hands the checked descriptor to
 * AgregaAlArchivoEn, which opens the file inside it and closes it.
 */
#include "platform/base/CarpetaPropia.h"

#include "platform/base/ArchivoSeguro.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Defecto(const struct stat& st)
{
    // fstat on a descriptor opened with O_PATH and O_NOFOLLOW describes a link itself, so a link
    // shows here.
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("es un enlace y no una carpeta");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("no es una carpeta");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("la carpeta es de otro usuario");
    // Any group or other bit refuses the folder: 0750 is refused, 0700 taken.
    if (st.st_mode & (S_IRWXG | S_IRWXO))
        return QStringLiteral("otros usuarios pueden entrar en la carpeta");
    return {};
}

QString SinBarraFinal(const QString& carpeta)
{
    QString ruta = carpeta;
    // "/" stays "/"; "a//" becomes "a".
    while (ruta.size() > 1 && ruta.endsWith(u'/'))
        ruta.chop(1);
    return ruta;
}

}

int AbreCarpetaPropia(const QString& carpeta, QString& rechazo)
{
    // With a trailing "/" the open would follow a link. O_PATH needs no
    // permission on the folder, so another user's closed folder is told as theirs.
    const QByteArray nombre = QFile::encodeName(SinBarraFinal(carpeta));
    // An existing folder is accepted here and checked below; the umask can only narrow mkdir's
    // 0700.
    if (::mkdir(nombre.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        rechazo = qt_error_string(errno);
        return -1;
    }
    const int descriptor = ::open(nombre.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (descriptor < 0 || ::fstat(descriptor, &st) != 0)
        rechazo = qt_error_string(errno);
    else if (const QString defecto = Defecto(st); !defecto.isEmpty())
        rechazo = defecto + QStringLiteral(": no se escribe en ella");
    else
        return descriptor;
    // Every refusal closes what it opened, so only success hands out a descriptor.
    if (descriptor >= 0)
        ::close(descriptor);
    return -1;
}

void AseguraCarpetaPropia(const QString& carpeta)
{
    QString rechazo;
    const int descriptor = AbreCarpetaPropia(carpeta, rechazo);
    if (descriptor < 0)
        FallaAccesoArchivo(SinBarraFinal(carpeta), rechazo);
    ::close(descriptor);
}

void AgregaEnCarpetaPropia(const QString& ruta, const QByteArray& contenido)
{
    const QString carpeta = QFileInfo(ruta).path();
    QString rechazo;
    const int descriptor = AbreCarpetaPropia(carpeta, rechazo);
    if (descriptor < 0)
        FallaAccesoArchivo(carpeta, rechazo);
    AgregaAlArchivoEn(descriptor, ruta, contenido);
}
