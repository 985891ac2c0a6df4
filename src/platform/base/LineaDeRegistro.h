#pragma once

#include <QByteArray>
#include <QString>

// One line of the error log CVERR.LOG, in the system's code page and ended
// by CR LF: the date (month-day-year) and time, "Rutina:" and the routine
// part (" - " and the routine, or nothing), "Mensaje" and the message, and
// "Respondió :" with the answer in words.
QByteArray LineaDeRegistro(const QString& parteRutina, const QString& mensaje, const QString& respuesta);
