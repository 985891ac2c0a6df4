# Lists a gtest program's tests and writes the CTest file that runs each one
# alone, and the list of their names, for the properties script that
# includes it. CMake's own discovery marks a test skipped when gtest's skip
# mark is in its output, and that wins over a failing exit code; here the
# exit code alone tells.
#   cmake -DPROGRAMA=<test program> -DLISTA=<list variable> -DSALIDA=<file>
#         -P tools/descubre_pruebas.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PROGRAMA} --gtest_list_tests TIMEOUT 60
                RESULT_VARIABLE listado OUTPUT_VARIABLE lista ERROR_VARIABLE error)
if(NOT listado EQUAL 0)
  message(FATAL_ERROR "${PROGRAMA} no dio la lista de sus pruebas (${listado}):\n${error}")
endif()

# A suite is a line of its own ending in "."; its tests follow, indented.
# Parameterised ones carry "  # GetParam() = ..." after the name, on the same
# line (gtest writes a newline in it as \n). That text is dropped before the
# lines become a list: a ";" in it would split a line, and a "[" would keep
# the rest of the list from splitting at all. Names hold neither.
string(REGEX REPLACE "  # [^\n]*" "" lista "${lista}")
set(texto "")
set(nombres "")
string(REPLACE "\n" ";" lineas "${lista}")
foreach(linea IN LISTS lineas)
  if(linea MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
  elseif(linea MATCHES "^  +(.+)$")
    set(prueba "${CMAKE_MATCH_1}")
    set(nombre "${suite}.${prueba}")
    string(APPEND texto "add_test([==[${nombre}]==] [==[${PROGRAMA}]==] [==[--gtest_filter=${nombre}]==])\n")
    # gtest runs none of these unless asked: CTest says so rather than
    # reading a run of nothing as a pass.
    if(suite MATCHES "(^|/)DISABLED_" OR prueba MATCHES "(^|/)DISABLED_")
      string(APPEND texto "set_tests_properties([==[${nombre}]==] PROPERTIES DISABLED TRUE)\n")
    endif()
    list(APPEND nombres "${nombre}")
  endif()
endforeach()
string(APPEND texto "set(${LISTA} [==[${nombres}]==])\n")

# Whole or not at all: CTest may read it while the next build writes it.
file(WRITE ${SALIDA}.nuevo "${texto}")
file(RENAME ${SALIDA}.nuevo ${SALIDA})
