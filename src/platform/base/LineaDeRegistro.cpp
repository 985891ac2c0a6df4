/*
 * Builds one log line from the local time and three texts, converted by ACp1252; the routine part
 * and the message are trimmed, the answer is not.
 */
#include "platform/base/LineaDeRegistro.h"

#include "platform/base/Cp1252.h"

#include <QDateTime>

QByteArray LineaDeRegistro(const QString& parteRutina, const QString& mensaje, const QString& respuesta)
{
    return ACp1252(QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy hh:mm:ss")) +
                   QStringLiteral(" Rutina: ") + parteRutina.trimmed() + QStringLiteral(" Mensaje ") +
                   mensaje.trimmed() + QStringLiteral(" Respondió : ") + respuesta + QStringLiteral("\r\n"));
}
