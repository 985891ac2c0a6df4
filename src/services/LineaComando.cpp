/*
 * Reads "@Key=value;" pairs from a command line, matching the key anywhere regardless of case but
 * only where "=" follows it. Reading a value and overwriting it in the process's line both use
 * tramoTrasClave, so they cover the same characters. The file also handles "key=value|" texts and
 * server names.
 */
#include "services/LineaComando.h"

#include "platform/base/LineaDelProceso.h"
#include "services/Arranque.h"

#include <QList>

namespace {

bool fueraDelValor(QChar c)
{
    // These characters are trimmed from both edges of a value.
    return c == QLatin1Char('=') || c.isSpace();
}

struct Tramo {
    qsizetype desde, hasta;
};

// Where the value after the key lies: up to the terminator (or the end),
// without the "=" and blanks at its edges.
Tramo tramoTrasClave(const QString& texto, qsizetype posClave, qsizetype largoClave, QChar terminador)
{
    // With key "@Caja" in "@Caja = 1;", the span starts at " = 1" and stops at ";"; trimming
    // leaves "1".
    Tramo t{posClave + largoClave, texto.indexOf(terminador, posClave)};
    if (t.hasta < 0)
        t.hasta = texto.size();
    while (t.desde < t.hasta && fueraDelValor(texto[t.desde]))
        ++t.desde;
    while (t.hasta > t.desde && fueraDelValor(texto[t.hasta - 1]))
        --t.hasta;
    return t;
}

// The value after the key, without any "=".
QString valorTrasClave(const QString& texto, qsizetype posClave, qsizetype largoClave, QChar terminador)
{
    const Tramo t = tramoTrasClave(texto, posClave, largoClave, terminador);
    // Inner "=" signs are removed too, so "a=b" gives "ab".
    return texto.mid(t.desde, t.hasta - t.desde).remove(QLatin1Char('='));
}

bool sigueIgual(const QString& linea, qsizetype desde)
{
    // Only spaces and tabs may stand between the key and its "=".
    while (desde < linea.size() && (linea[desde] == QLatin1Char(' ') || linea[desde] == QLatin1Char('\t')))
        ++desde;
    return desde < linea.size() && linea[desde] == QLatin1Char('=');
}

// Where the key stands in the line with "=" after it, first to last.
QList<qsizetype> posicionesClave(const QString& linea, const QString& clave)
{
    QList<qsizetype> posiciones;
    if (clave.isEmpty())
        return posiciones;
    // Restarting at pos + 1 checks every occurrence, including overlapping ones.
    for (qsizetype pos = linea.indexOf(clave, 0, Qt::CaseInsensitive); pos >= 0;
         pos = linea.indexOf(clave, pos + 1, Qt::CaseInsensitive)) {
        if (sigueIgual(linea, pos + clave.size()))
            posiciones.push_back(pos);
    }
    return posiciones;
}

}

std::optional<QString> ValorLineaComando(const QString& linea, const QString& clave)
{
    const QList<qsizetype> posiciones = posicionesClave(linea, clave);
    if (posiciones.isEmpty())
        return std::nullopt;
    // When the key appears more than once, the first occurrence wins.
    return valorTrasClave(linea, posiciones.first(), clave.size(), QLatin1Char(';'));
}

void TapaValorEnLineaDelProceso(const QString& clave)
{
    const QString linea = LineaDelProceso();
    // Every occurrence is overwritten, not only the one ValorLineaComando reads.
    for (const qsizetype pos : posicionesClave(linea, clave)) {
        const Tramo t = tramoTrasClave(linea, pos, clave.size(), QLatin1Char(';'));
        TapaEnLineaDelProceso(t.desde, t.hasta);
    }
}

QString ObtieneParametroAdicional(const QString& Texto, const QString& Clave)
{
    // Unlike ValorLineaComando, no "=" is required, so the first match may lie inside a longer
    // key.
    const qsizetype pos = Texto.indexOf(Clave, 0, Qt::CaseInsensitive);
    if (pos < 0)
        return QString();
    return valorTrasClave(Texto, pos, Clave.size(), QLatin1Char('|'));
}

QString ObtieneNombreServidor(const QString& Servidor)
{
    QString nombre = Servidor;
    // Only the first "/" counts: "a/b/c" keeps "b/c".
    const qsizetype barra = nombre.indexOf(QLatin1Char('/'));
    if (barra >= 0)
        nombre = nombre.mid(barra + 1);
    const qsizetype puerto = nombre.indexOf(QLatin1Char(':'));
    if (puerto >= 0)
        nombre = nombre.left(puerto);
    return nombre;
}
