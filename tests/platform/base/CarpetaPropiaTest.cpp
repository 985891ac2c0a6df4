/*
 * AseguraCarpetaPropia and AgregaEnCarpetaPropia must accept a path only when nothing is there yet
 * or it is a directory closed to group and others; anything else must make them throw Err with
 * ErrorAccesoRuta and a description giving the path and a reason in parentheses. Each case gets a
 * fresh temporary directory. In it, "escaneo" is left absent, made a directory with a given mode,
 * made a symlink to a sibling "destino", or made a plain file. Both calls are then tried, and
 * "destino" must stay empty.
 */
#include "platform/base/CarpetaPropia.h"

#include "platform/base/Err.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

namespace {

enum class Previa { Ninguna, Carpeta, Enlace, Archivo };

// What is in the folder's place beforehand, with its mode when a folder (set
// with chmod, so the umask decides nothing), and the reason given when it is
// refused (empty when it is taken).
struct Caso {
    Previa previa;
    mode_t modo;
    const char* motivo;
};

}

TEST(CarpetaPropia, OnlyAFolderOfThisUsersOwnClosedToOthersIsTakenOrWritten)
{
    const char* const abierta = "otros usuarios pueden entrar en la carpeta";
    // Any bit for group or others (0750, 0705, 0777) gives the same reason. Among prepared
    // directories only 0700 is taken, so an empty motivo marks the cases that must succeed.
    const Caso casos[] = {{Previa::Ninguna, 0, ""},
                          {Previa::Carpeta, 0700, ""},
                          {Previa::Carpeta, 0750, abierta},
                          {Previa::Carpeta, 0705, abierta},
                          {Previa::Carpeta, 0777, abierta},
                          {Previa::Enlace, 0, "es un enlace y no una carpeta"},
                          {Previa::Archivo, 0, "no es una carpeta"}};
    for (const Caso& c : casos) {
        // The trace prints the enum value and the mode in octal, e.g. "1 750" for a directory set
        // to 0750.
        SCOPED_TRACE(testing::Message() << int(c.previa) << " " << std::oct << c.modo);
        QTemporaryDir dir;
        const QString carpeta = dir.filePath(QStringLiteral("escaneo"));
        const QString destino = dir.filePath(QStringLiteral("destino"));
        // destino is owner-only, so a followed link would reach a directory that passes the closed
        // check. Only the link test itself can refuse it, and the emptiness check at the end sees
        // any write that went through.
        QDir().mkdir(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        switch (c.previa) {
        case Previa::Ninguna:
            break;
        case Previa::Carpeta:
            QDir().mkdir(carpeta);
            ::chmod(QFile::encodeName(carpeta).constData(), c.modo);
            break;
        case Previa::Enlace:
            QFile::link(destino, carpeta);
            break;
        case Previa::Archivo:
            QFile(carpeta).open(QIODevice::WriteOnly);
            break;
        }
        // The "/" at the end must not make a link pass for its target.
        const std::function<void()> usos[] = {[&] { AseguraCarpetaPropia(carpeta + u'/'); },
                                              [&] { AgregaEnCarpetaPropia(carpeta + "/CVERR.LOG", "x"); }};
        for (const auto& usa : usos) {
            QString motivo;
            try {
                usa();
            } catch (const Err& e) {
                EXPECT_EQ(e.Number, NumeroError::ErrorAccesoRuta);
                EXPECT_TRUE(e.Description.contains(carpeta + QStringLiteral(" ("))) << e.Description.toStdString();
                // The reason is the text after the last '(' up to the next ':'. For example
                // "…/escaneo (no es una carpeta: …)" gives "no es una carpeta". When nothing is
                // thrown motivo stays empty and matches the accepted cases.
                motivo = e.Description.section(u'(', -1).section(u':', 0, 0);
            }
            EXPECT_EQ(motivo, QLatin1String(c.motivo));
        }
        // 0x0077 covers the group and other bits of QFile::Permissions. The single byte in
        // CVERR.LOG shows the append ran once and AseguraCarpetaPropia wrote nothing there.
        if (*c.motivo == 0) {
            EXPECT_EQ(QFile::permissions(carpeta) & 0x0077, 0);
            EXPECT_EQ(QFile(carpeta + "/CVERR.LOG").size(), 1);
        }
        EXPECT_EQ(QDir(destino).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}
