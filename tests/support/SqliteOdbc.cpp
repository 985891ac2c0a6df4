/*
 * Looks for a driver library in three Debian ODBC folders, and the first folder that has it wins.
 * The SQLite driver falls back to the name SQLite3 and FreeTDS falls back to empty. The variant
 * without row counts is a path in the build folder and is not checked.
 */
#include "support/SqliteOdbc.h"

#include <QFileInfo>

namespace {

// The driver's library in the folders where Debian installs ODBC drivers.
QString Biblioteca(const QString& archivo)
{
    for (const char* carpeta : {"/usr/lib/x86_64-linux-gnu/odbc/", "/usr/lib/aarch64-linux-gnu/odbc/", "/usr/lib/odbc/"})
        if (QFileInfo::exists(QString::fromLatin1(carpeta) + archivo))
            return QString::fromLatin1(carpeta) + archivo;
    return QString();
}

}

QString DriverSqliteOdbc()
{
    const QString ruta = Biblioteca(QStringLiteral("libsqlite3odbc.so"));
    return ruta.isEmpty() ? QStringLiteral("SQLite3") : ruta;
}

QString DriverFreeTds()
{
    return Biblioteca(QStringLiteral("libtdsodbc.so"));
}

QString DriverSqliteOdbcSinCuenta()
{
    return QStringLiteral(ESCANEO_BINARY_DIR "/libsqliteodbc_sin_cuenta.so");
}
