/*
 * CarpetaTemporalSistema and AgregaAlArchivoTemporal run with TEMP emptied, TMPDIR on a shared
 * folder inside a temporary directory, and HOME, XDG_RUNTIME_DIR and XDG_CACHE_HOME set per case
 * through VariableTemporal. The first call yields escaneo-<euid> under TMPDIR. Once that is
 * replaced by a symlink, each case must land in the expected fallback, with every level it made
 * closed to group and others. Stderr must give the refusal once, and CVERR.LOG must record it.
 * Last, with the fallback refused too, the call must throw and name both paths.
 */
#include "platform/base/Rutas.h"

#include "platform/base/Err.h"
#include "support/VariableTemporal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <unistd.h>

// Any user can make this user's folder in the shared TMPDIR first; the
// folder is checked at every use, and one refused gives way to a folder of
// the user's own that nobody else can make, said once for the process.
TEST(Rutas, ARefusedTemporaryFolderGivesWayToOneOfTheUsersOwnAtAnyUse)
{
    QTemporaryDir dir;
    const QString compartida = dir.filePath(QStringLiteral("tmp"));
    const QString ajena = dir.filePath(QStringLiteral("ajena"));
    QDir().mkdir(compartida);
    QDir().mkdir(ajena);
    const QString propia = compartida + QStringLiteral("/escaneo-%1").arg(::geteuid());
    VariableTemporal temp("TEMP", "");
    VariableTemporal tmpdir("TMPDIR", QFile::encodeName(compartida));
    VariableTemporal casa("HOME", QFile::encodeName(dir.filePath(QStringLiteral("casa"))));
    std::optional<VariableTemporal> sesion, cache;
    // Both optionals are reset before either is emplaced, so the previous VariableTemporal objects
    // go before the new values are set. An empty path is passed for a source the case leaves out.
    const auto entorno = [&](const QString& runtime, const QString& cacheHome) {
        sesion.reset();
        cache.reset();
        sesion.emplace("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        cache.emplace("XDG_CACHE_HOME", QFile::encodeName(cacheHome));
    };
    entorno(dir.filePath(QStringLiteral("sesion")), QString());
    // The folder comes back with a trailing '/'.
    EXPECT_EQ(CarpetaTemporalSistema(), propia + u'/');
    QDir(propia).removeRecursively();
    // A link to ajena in the place of the shared folder is what makes it refused. ajena must still
    // be empty at the end.
    QFile::link(ajena, propia);

    // gtest keeps what it captures in a file there, not in /tmp.
    VariableTemporal capturas("TEST_TMPDIR", QFile::encodeName(dir.path()));
    // Capture spans all three cases. Each call sees the link, yet the count below must find the
    // refusal text only once.
    testing::internal::CaptureStderr();
    // The expected fallback follows what is set: XDG_RUNTIME_DIR/escaneo, else
    // XDG_CACHE_HOME/escaneo/tmp, else HOME/.cache/escaneo/tmp.
    const struct {
        QString runtime, cache, usada;
    } casos[] = {{dir.filePath(QStringLiteral("sesion")), {}, dir.filePath(QStringLiteral("sesion/escaneo"))},
                 {{}, dir.filePath(QStringLiteral("cache")), dir.filePath(QStringLiteral("cache/escaneo/tmp"))},
                 {{}, {}, dir.filePath(QStringLiteral("casa/.cache/escaneo/tmp"))}};
    for (const auto& c : casos) {
        entorno(c.runtime, c.cache);
        EXPECT_EQ(CarpetaTemporalSistema(), c.usada + u'/');
        AgregaAlArchivoTemporal(QStringLiteral("CVERR.LOG"), "x\r\n");
        // The walk goes from the used folder up to dir. For the third case it checks
        // casa/.cache/escaneo/tmp, casa/.cache/escaneo, casa/.cache and casa.
        for (QString carpeta = c.usada; carpeta != dir.path(); carpeta = QFileInfo(carpeta).path())
            EXPECT_EQ(QFile::permissions(carpeta) & 0x0077, 0) << carpeta.toStdString();
    }
    // Captured text is read once, after the loop, so it holds the output of all three cases.
    const QString avisos = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(avisos.count(QStringLiteral("La carpeta temporal ")), 1) << avisos.toStdString();
    EXPECT_TRUE(avisos.contains(propia + QStringLiteral(" no se usa (es un enlace y no una carpeta")
                                + QStringLiteral(": no se escribe en ella); se usa en su lugar ") + casos[0].usada))
        << avisos.toStdString();
    // The first fallback's CVERR.LOG gets the refusal line as well as the "x\r\n" appended there,
    // which must come last.
    QFile registro(casos[0].usada + QStringLiteral("/CVERR.LOG"));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    const QByteArray lineas = registro.readAll();
    EXPECT_TRUE(lineas.contains(QFile::encodeName(propia) + " no se usa (es un enlace")) << lineas.toStdString();
    EXPECT_TRUE(lineas.endsWith("x\r\n"));

    // Neither folder taken: the error names both.
    QDir(casos[0].usada).removeRecursively();
    QFile::link(ajena, casos[0].usada);
    entorno(casos[0].runtime, {});
    try {
        CarpetaTemporalSistema();
        ADD_FAILURE() << "a refused folder in place of each must fail";
    } catch (const Err& e) {
        EXPECT_EQ(e.Number, NumeroError::ErrorAccesoRuta);
        EXPECT_TRUE(e.Description.contains(propia + QStringLiteral(" (es un enlace")));
        EXPECT_TRUE(e.Description.contains(QStringLiteral("en su lugar ") + casos[0].usada + QStringLiteral(": es un enlace")))
            << e.Description.toStdString();
    }
    // ajena empty shows that neither link was written through.
    EXPECT_EQ(QDir(ajena).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}
