#pragma once

#include <QByteArray>
#include <QString>

// The folder ended in exactly one "/".
QString AgregaBarra(const QString& carpeta);
// This user's own temporary folder, "escaneo-<uid>" under TMPDIR (else
// /tmp), ending in "/": TMPDIR is shared by every login of the machine.
// Made and checked on every call (AbreCarpetaPropia). Any other user
// can make that name first, so one refused gives way to "escaneo" in the
// login's runtime folder (XDG_RUNTIME_DIR), else to "escaneo/tmp" in the
// user's cache folder, checked the same way; the refusal is said once for
// the process. Raises error 75 naming both when neither is taken.
QString CarpetaTemporalPropia();
// The program's folder among the user's data (~/.local/share/escaneo/),
// ending in "/".
QString CarpetaDatosUsuario();
// The temporary folder every routine writes to: TEMP trimmed when the user
// sets it, else CarpetaTemporalPropia; always ending in one "/".
QString CarpetaTemporalSistema();
// Appends to the file `nombre` of that temporary folder, found and checked
// right before the write, once: the check holds the folder open and the
// file is opened in it. A TEMP the user set is not checked.
void AgregaAlArchivoTemporal(const QString& nombre, const QByteArray& contenido);
