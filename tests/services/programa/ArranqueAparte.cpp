#include "platform/dialogs/AplicacionEscaneo.h"
#include "services/Arranque.h"
#include "services/Objetos.h"
#include "support/DialogosImpresos.h"

#include <cstdio>
#include <memory>

// One start-up as the program runs it, in a process of its own, on its own
// command line. It says how the start-up went, then runs until its standard
// input closes, so that whoever started it can look at the process, and
// ends 0 only when both the main and the statistics databases are open and
// the main one still is, with the password the line gave.
int main(int argc, char** argv)
{
    AplicacionEscaneo aplicacion(argc, argv);
    instalaDialogos(std::make_unique<DialogosImpresos>());
    QString cadena;
    const bool principal = IniciaConexion(false, QString(), cadena, 3);
    const bool estadisticas = ConexionEstadisticas().EstaConectado();
    std::printf("principal=%d estadisticas=%d\n", principal ? 1 : 0, estadisticas ? 1 : 0);
    if (!principal)
        std::printf("%s\n", qUtf8Printable(ConexionPrincipal().ErrorConexion()));
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    const bool sigue = ConexionPrincipal().EstaConectado();
    std::printf("conectada=%d password=%s\n", sigue ? 1 : 0, qUtf8Printable(ConexionPrincipal().Password()));
    return principal && estadisticas && sigue ? 0 : 1;
}
