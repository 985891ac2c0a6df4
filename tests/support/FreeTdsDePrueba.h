#pragma once

#include "support/VariableTemporal.h"

#include <QString>
#include <QTemporaryDir>

#include <optional>

// The real FreeTDS behind the engine for the life of a test, with nothing of
// the machine's: ESCANEO_ODBC_DRIVER names its library, so the driver
// manager needs no registration, and FREETDSCONF a freetds.conf of the test's
// own folder.
class FreeTdsDePrueba {
public:
    FreeTdsDePrueba();
    // Empty when FreeTDS is installed; else what is missing, naming the package.
    QString falta() const { return falta_; }

private:
    QTemporaryDir dir_;
    QString falta_;
    std::optional<VariableTemporal> driver_, configuracion_;
};
