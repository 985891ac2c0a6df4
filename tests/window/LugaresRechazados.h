#pragma once

#include "support/VariableTemporal.h"

#include <QString>
#include <QStringList>

// Every place the program may take its own temporary folder from holds a
// link, which it refuses, for the life of this object: `escaneo-<uid>` in
// `tmpdir`, and the login's runtime folder and the cache, both set to folders
// in `carpeta`. What was there is kept aside and put back at the end.
class LugaresRechazados {
public:
    LugaresRechazados(const QString& tmpdir, const QString& carpeta);
    ~LugaresRechazados();
    LugaresRechazados(const LugaresRechazados&) = delete;
    LugaresRechazados& operator=(const LugaresRechazados&) = delete;

private:
    VariableTemporal sesion_, cache_;
    QStringList lugares_;
};
