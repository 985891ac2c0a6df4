#include "support/SaneDePrueba.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// In a process of its own, where no thread has ended yet: starts SANE's
// session, has one thread hold the loader's lock in a library's constructor,
// and ends another thread meanwhile, as a backend's reader ends. Its end
// must not wait for that lock, or a cancel could land while it holds it.
[[noreturn]] void terminaUnHiloMientrasOtroCarga()
{
    int aviso[2];
    int suelta[2];
    if (!PreparaSaneDePrueba() || ::pipe(aviso) != 0 || ::pipe(suelta) != 0) {
        std::fputs("SANE's test device or a pipe did not start\n", stderr);
        std::exit(2);
    }
    qputenv("ESCANEO_TUBOS_DEL_CONSTRUCTOR", QByteArray::number(aviso[1]) + ',' + QByteArray::number(suelta[0]));
    pthread_t cargador;
    pthread_create(&cargador, nullptr, [](void*) -> void* { return ::dlopen(BIBLIOTECA_QUE_ESPERA, RTLD_NOW); },
                   nullptr);
    char byte = 0;
    const bool cargando = ::read(aviso[0], &byte, 1) == 1;
    pthread_t hilo;
    pthread_create(&hilo, nullptr, [](void*) -> void* { pthread_exit(nullptr); }, nullptr);
    // Long enough for any machine; a hang of the thread's end is a failure.
    timespec limite{};
    clock_gettime(CLOCK_REALTIME, &limite);
    limite.tv_sec += 30;
    const bool termino = pthread_timedjoin_np(hilo, nullptr, &limite) == 0;
    const bool soltado = ::write(suelta[1], &byte, 1) == 1;
    pthread_join(cargador, nullptr);
    if (!cargando || !soltado)
        std::fputs("the library's constructor did not hold the loader's lock\n", stderr);
    if (!termino)
        std::fputs("a thread's end waited for the loader's lock\n", stderr);
    std::exit(cargando && soltado && termino ? 0 : 1);
}

}

TEST(InicioSesionSaneDeathTest, OnceTheSessionStartedAThreadEndsWithoutTheLoadersLock)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(terminaUnHiloMientrasOtroCarga(), ::testing::ExitedWithCode(0), "");
}
