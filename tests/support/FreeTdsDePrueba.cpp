/*
 * Finds FreeTDS's ODBC driver and writes a freetds.conf that pins TDS version 7.4 into the
 * object's temporary folder. Only when both succeed does it set the two environment variables;
 * after any failure, falta_ says why and neither variable is set.
 */
#include "support/FreeTdsDePrueba.h"

#include "support/SqliteOdbc.h"

#include <QFile>

FreeTdsDePrueba::FreeTdsDePrueba()
{
    const QString driver = DriverFreeTds();
    if (driver.isEmpty()) {
        falta_ = QStringLiteral("FreeTDS's ODBC driver is not installed (Debian package tdsodbc)");
        return;
    }
    QFile configuracion(dir_.filePath(QStringLiteral("freetds.conf")));
    if (!dir_.isValid() || !configuracion.open(QIODevice::WriteOnly)
        || configuracion.write("[global]\n\ttds version = 7.4\n") < 0) {
        falta_ = QStringLiteral("no se pudo escribir freetds.conf en ") + dir_.path();
        return;
    }
    driver_.emplace("ESCANEO_ODBC_DRIVER", QFile::encodeName(driver));
    configuracion_.emplace("FREETDSCONF", QFile::encodeName(configuracion.fileName()));
}
