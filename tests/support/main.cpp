#include "platform/dialogs/AplicacionEscaneo.h"
#include "support/DialogosGuionados.h"
#include "support/VigilaDialogos.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

// Every test program runs with the program's application object, so widgets,
// fonts, the event loop and its errors behave as in the program (offscreen
// platform).
int main(int argc, char** argv)
{
    // Without a login session (CI, su) Qt would make its runtime folder in
    // /tmp and leave it there; this run's goes when the run ends. The tests'
    // children find it in the environment.
    static std::optional<QTemporaryDir> sesion;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        sesion.emplace();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(sesion->path()));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium refuses to start its sandbox as root, which CI machines often are.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Windows with an embedded browser need it before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    AplicacionEscaneo app(argc, argv);
    // A prompt in a test that scripted none fails that test at once.
    instalaDialogos(std::make_unique<DialogosGuionados>(true));
    VigilaDialogos vigia;
    app.installEventFilter(&vigia);
    ::testing::InitGoogleTest(&argc, argv);
    const int resultado = RUN_ALL_TESTS();
    const ::testing::UnitTest& pruebas = *::testing::UnitTest::GetInstance();
    // A name that lost its way to CTest runs nothing, and that is no pass.
    if (!GTEST_FLAG_GET(list_tests) && pruebas.test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matches the filter \"%s\"\n", GTEST_FLAG_GET(filter).c_str());
        return 1;
    }
    // CTest reads this code alone as "skipped": a run whose every test was
    // skipped says so, and any failure, even one at exit, stays a failure.
    if (resultado == 0 && pruebas.test_to_run_count() > 0
        && pruebas.skipped_test_count() == pruebas.test_to_run_count())
        return CODIGO_SALTADA;
    return resultado;
}
