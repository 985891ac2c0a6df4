#pragma once

#include <QByteArray>
#include <QString>

// Why the folder is not taken as this user's own, after making it with mode
// 0700 when it is missing; empty when it is taken. Only a directory, not a
// link, owned by this user and closed to group and others is: another user
// could read what a folder open to them holds, or swap its files. A folder
// that cannot be made or looked at gives the system's reason.
QString RechazoDeCarpetaPropia(const QString& carpeta);
// The same check; a folder refused raises error 75 naming it and what is
// wrong (76 when its parent is missing), and nothing is written there.
void AseguraCarpetaPropia(const QString& carpeta);
// Appends to the file `ruta` (creating it) when its folder passes the same
// check. The check is made on the folder held open, and the file is opened
// in it, so a folder swapped for another after the check is never written.
void AgregaEnCarpetaPropia(const QString& ruta, const QByteArray& contenido);
