#pragma once

#include <QByteArray>
#include <QString>

// The folder made with mode 0700 when it is missing, and held open (O_PATH)
// when it is this user's own: a directory, not a link, owned by this user
// and closed to group and others. Another user could read what a folder
// open to them holds, or swap its files. The descriptor is the caller's to
// close; -1 when the folder is not taken, `rechazo` then saying why (the
// system's reason when it cannot be made or looked at).
int AbreCarpetaPropia(const QString& carpeta, QString& rechazo);
// The same check; a folder refused raises error 75 naming it and what is
// wrong (76 when its parent is missing), and nothing is written there.
void AseguraCarpetaPropia(const QString& carpeta);
// Appends to the file `ruta` (creating it) when its folder passes the same
// check. The check is made on the folder held open, and the file is opened
// in it, so a folder swapped for another after the check is never written.
void AgregaEnCarpetaPropia(const QString& ruta, const QByteArray& contenido);
