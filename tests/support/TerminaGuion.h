#pragma once

#include <QProcess>

// Ends a stand-in script that runs until its standard input closes: closes
// it and waits, and kills it only when it does not end.
inline void TerminaGuion(QProcess& proceso)
{
    proceso.closeWriteChannel();
    if (!proceso.waitForFinished(10000)) {
        proceso.kill();
        proceso.waitForFinished();
    }
}
