#include <gtest/gtest.h>

#include <string>

// Printed values that would cut a line of gtest's listing or keep the rest
// from being split, and a test listed after them; each must reach CTest as
// the test it is. And a test gtest runs only when asked.

class Listado : public ::testing::TestWithParam<std::string> {};

TEST_P(Listado, LlegaIntacto)
{
    EXPECT_FALSE(GetParam().empty());
}

INSTANTIATE_TEST_SUITE_P(Corta, Listado, ::testing::Values("d;  Falsa.", "[abre", "cierra]"));
INSTANTIATE_TEST_SUITE_P(Despues, Listado, ::testing::Values("fin"));

TEST(Desactivada, DISABLED_NuncaCorre)
{
    FAIL() << "una prueba desactivada no corre";
}
