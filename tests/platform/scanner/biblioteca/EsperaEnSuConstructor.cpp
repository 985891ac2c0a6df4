#include <unistd.h>

#include <cstdio>
#include <cstdlib>

// Every constructor runs with the loader's lock taken: this one keeps it
// until the test lets it go. It says it has started on the first pipe the
// environment names, then waits for a byte on the second.
__attribute__((constructor)) static void esperaAlTest()
{
    int aviso = -1;
    int suelta = -1;
    const char* tubos = std::getenv("ESCANEO_TUBOS_DEL_CONSTRUCTOR");
    if (!tubos || std::sscanf(tubos, "%d,%d", &aviso, &suelta) != 2)
        return;
    char byte = 0;
    if (::write(aviso, &byte, 1) == 1)
        while (::read(suelta, &byte, 1) < 0) {
        }
}
