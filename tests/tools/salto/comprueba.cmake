# Runs the skip test program's three cases in a CTest run of their own, as
# the build found them and with the properties every test program's tests
# get, and checks what CTest made of each: only a skip that ends well is
# skipped.
#   cmake -DPROPIEDADES=<the program's properties script>
#         -DCARPETA=<a folder of the build's> -P comprueba.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../ctest_aparte.cmake)

ctest_aparte(${PROPIEDADES} ${CARPETA} salida)
exige_en_salida("${salida}" "Salto.Salta [.]+[*]+Skipped" "Salto.SaltaYFallaAlSalir [.]+[*]+Failed"
                            "Salto.Pasa [.]+ +Passed")
