# Runs the skip test program's three cases in a CTest run of their own, as
# the build found them and with the properties every test program's tests
# get, and checks what CTest made of each: only a skip that ends well is
# skipped.
#   cmake -DPROPIEDADES=<the program's properties script>
#         -DCARPETA=<a folder of the build's> -P comprueba.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${CARPETA})
# A runtime folder of the run's own: the program that fails at exit never
# removes the one it would otherwise make in /tmp.
file(MAKE_DIRECTORY ${CARPETA}/sesion)
file(CHMOD ${CARPETA}/sesion PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(WRITE ${CARPETA}/CTestTestfile.cmake "include(\"${PROPIEDADES}\")\n")

execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${CARPETA}/sesion
                        ${CMAKE_CTEST_COMMAND} --test-dir ${CARPETA} --output-on-failure
                OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
file(REMOVE_RECURSE ${CARPETA})

set(fallos "")
foreach(esperado IN ITEMS "Salto.Salta [.]+[*]+Skipped" "Salto.SaltaYFallaAlSalir [.]+[*]+Failed"
                          "Salto.Pasa [.]+ +Passed")
  if(NOT salida MATCHES "${esperado}")
    string(APPEND fallos "  no se ve \"${esperado}\"\n")
  endif()
endforeach()
if(fallos)
  message(FATAL_ERROR "CTest no leyó el final de cada prueba como debía:\n${fallos}Salida de CTest:\n${salida}")
endif()
