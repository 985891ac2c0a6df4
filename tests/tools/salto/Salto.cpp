#include <gtest/gtest.h>

#include <cstdlib>

// The three ends CTest must tell apart, each run alone by its filter.

TEST(Salto, Salta)
{
    GTEST_SKIP() << "nada que probar aquí";
}

// As a leak report does: the program fails after gtest printed the skip.
TEST(Salto, SaltaYFallaAlSalir)
{
    std::atexit([] { std::_Exit(1); });
    GTEST_SKIP() << "nada que probar aquí";
}

TEST(Salto, Pasa)
{
    SUCCEED();
}
