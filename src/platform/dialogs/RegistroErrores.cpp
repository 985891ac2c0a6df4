#include "platform/dialogs/RegistroErrores.h"

#include "platform/base/Cp1252.h"
#include "platform/base/GuardaErrores.h"
#include "platform/base/LineaDeRegistro.h"
#include "platform/base/Rutas.h"
#include "platform/dialogs/Dialogos.h"

#include <cstdio>

namespace {

QString PalabraRespuesta(int respuesta)
{
    switch (respuesta) {
    case Resultado::Abortar:
        return QStringLiteral("Abortar");
    case Resultado::Reintentar:
        return QStringLiteral("Reintentar");
    case Resultado::Ignorar:
        return QStringLiteral("Ignorar");
    case Resultado::Cancelar:
        return QStringLiteral("Cancelar");
    case Resultado::Si:
        return QStringLiteral("Sí");
    case Resultado::No:
        return QStringLiteral("No");
    default:
        return QString();
    }
}

// The log is only a record: when it cannot be written the operator still
// gets the dialog and the caller its answer, and standard error says why.
// Its folder is found and checked right before the write, never before the
// dialog: while the operator reads, the folder may go and another take its
// place.
void Registra(const QByteArray& linea)
{
    GuardaErrores registro([&](const Err& e) {
        std::fprintf(stderr, "escaneo: no se pudo escribir en el registro de errores CVERR.LOG (%s)%s%s\n",
                     qUtf8Printable(e.Description), linea.isEmpty() ? "" : ": ",
                     qUtf8Printable(DeCp1252(linea).trimmed()));
        return Respuesta::Siguiente;
    });
    registro.paso([&] { AgregaAlArchivoTemporal(QStringLiteral("CVERR.LOG"), linea); });
}

}

int16_t MuestraYRegistraError(const Err& e, int botones, const QString& rutina)
{
    const QString mensaje = QStringLiteral("Ha ocurrido el Siguiente Error (") + QString::number(e.Number) +
                            QStringLiteral(") ") + e.Description.trimmed();
    const QString parteRutina = rutina.isEmpty() ? QString() : QStringLiteral(" - ") + rutina;
    const QString titulo = e.Source + parteRutina + QStringLiteral(" Aviso al operador!!! ");

    if (e.Number == 0) {
        Registra(QByteArray());
        return 0;
    }

    const int respuesta = dialogos().MsgBox(mensaje, botones, titulo);
    Registra(LineaDeRegistro(parteRutina, mensaje, PalabraRespuesta(respuesta)));
    return int16_t(respuesta);
}
