#pragma once

#include "platform/base/ArchivoSeguro.h"
#include "platform/base/Err.h"

#include <QDir>
#include <QFile>
#include <QString>

// SANE reads SANE_CONFIG_DIR as the caller set it; when it is not set, this
// makes a folder in `carpeta` with only the test backend, paced as the tests
// pace it: the backend cancels its reader thread asynchronously as the last
// bytes arrive, and a pause before each block has the scan wait on an empty
// pipe, so the reader writes its last block while the scan sleeps and is gone
// when the cancel comes.
inline bool ConfiguraSaneDePrueba(const QString& carpeta)
{
    if (!qEnvironmentVariableIsEmpty("SANE_CONFIG_DIR"))
        return true;
    const QString sane = carpeta + QStringLiteral("/sane");
    try {
        if (!QDir().mkpath(sane))
            return false;
        EscribeArchivoPasajero(sane + QStringLiteral("/dll.conf"), "test\n");
        EscribeArchivoPasajero(sane + QStringLiteral("/test.conf"), "read-delay true\nread-delay-duration 1000\n");
    } catch (const Err&) {
        return false;
    }
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(sane));
    return true;
}
