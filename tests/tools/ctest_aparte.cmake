# For the checks of CTest's reading of the test programs: runs, in a CTest
# run of its own, the tests a program's properties script gives, as the
# build found them, and puts CTest's output in the variable named.
function(ctest_aparte propiedades carpeta salida)
  file(REMOVE_RECURSE ${carpeta})
  # A runtime folder of the run's own: a program that fails at exit never
  # removes the one it would otherwise make in /tmp.
  file(MAKE_DIRECTORY ${carpeta}/sesion)
  file(CHMOD ${carpeta}/sesion PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  file(WRITE ${carpeta}/CTestTestfile.cmake "include(\"${propiedades}\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${carpeta}/sesion
                          ${CMAKE_CTEST_COMMAND} --test-dir ${carpeta} --output-on-failure
                  OUTPUT_VARIABLE texto ERROR_VARIABLE texto)
  file(REMOVE_RECURSE ${carpeta})
  set(${salida} "${texto}" PARENT_SCOPE)
endfunction()

# Stops the check, naming each pattern CTest's output lacks.
function(exige_en_salida salida)
  set(fallos "")
  foreach(esperado IN LISTS ARGN)
    if(NOT salida MATCHES "${esperado}")
      string(APPEND fallos "  no se ve \"${esperado}\"\n")
    endif()
  endforeach()
  if(fallos)
    message(FATAL_ERROR "CTest no leyó el final de cada prueba como debía:\n${fallos}Salida de CTest:\n${salida}")
  endif()
endfunction()
