# Runs the listing test program's tests in a CTest run of their own, as the
# build found them, and checks that every test gtest listed ran as itself,
# that the disabled one reads as disabled, and that nothing else was listed;
# then that the program fails, naming its filter, when the filter selects no
# test.
#   cmake -DPROGRAMA=<the program> -DPROPIEDADES=<its properties script>
#         -DCARPETA=<a folder of the build's> -P comprueba.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../ctest_aparte.cmake)

ctest_aparte(${PROPIEDADES} ${CARPETA} salida)
exige_en_salida("${salida}"
  "Corta/Listado.LlegaIntacto/0 [.]+ +Passed" "Corta/Listado.LlegaIntacto/1 [.]+ +Passed"
  "Corta/Listado.LlegaIntacto/2 [.]+ +Passed" "Despues/Listado.LlegaIntacto/0 [.]+ +Passed"
  "Desactivada.DISABLED_NuncaCorre [.]+[*]+Not Run [(]Disabled[)]"
  "\n5/5 Test +#" "100% tests passed, 0 tests failed out of 4\n")

execute_process(COMMAND ${PROGRAMA} --gtest_filter=Listado.Ninguna
                RESULT_VARIABLE codigo OUTPUT_VARIABLE filtro ERROR_VARIABLE filtro)
if(codigo EQUAL 0 OR NOT filtro MATCHES "no test matches the filter \"Listado.Ninguna\"")
  message(FATAL_ERROR "Un filtro que no elige ninguna prueba terminó con ${codigo}:\n${filtro}")
endif()
