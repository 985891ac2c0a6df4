/*
 * Swaps each place the program may take its temporary folder from for a symbolic link to
 * `carpeta/ajena` for the object's life. Whatever stood there is renamed with the `.aparte`
 * suffix, and the destructor renames it back after removing the link.
 */
#include "LugaresRechazados.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace {

const QString Aparte = QStringLiteral(".aparte");

}

LugaresRechazados::LugaresRechazados(const QString& tmpdir, const QString& carpeta)
    : sesion_("XDG_RUNTIME_DIR", QFile::encodeName(carpeta + QStringLiteral("/sesion"))),
      cache_("XDG_CACHE_HOME", QFile::encodeName(carpeta + QStringLiteral("/cache")))
{
    const QString sesion = carpeta + QStringLiteral("/sesion");
    const QString ajena = carpeta + QStringLiteral("/ajena");
    for (const QString& c : {sesion, carpeta + QStringLiteral("/cache"), ajena})
        QDir().mkpath(c);
    // As the system makes a login's runtime folder.
    QFile::setPermissions(sesion, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    lugares_ = {QDir(tmpdir).filePath(QStringLiteral("escaneo-%1").arg(::geteuid())),
                sesion + QStringLiteral("/escaneo"), carpeta + QStringLiteral("/cache/escaneo")};
    for (const QString& lugar : lugares_) {
        // Moving the old entry aside first frees its name for the link. When nothing stood there,
        // both renames simply fail.
        QDir().rename(lugar, lugar + Aparte);
        QFile::link(ajena, lugar);
    }
}

LugaresRechazados::~LugaresRechazados()
{
    for (const QString& lugar : lugares_) {
        QFile::remove(lugar);
        QDir().rename(lugar + Aparte, lugar);
    }
}
