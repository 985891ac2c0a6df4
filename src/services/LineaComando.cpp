#include "services/LineaComando.h"

#include "platform/base/LineaDelProceso.h"
#include "services/Arranque.h"

#include <QList>

namespace {

// The text after the key up to the terminator (or the end), without "=" and trimmed.
QString valorTrasClave(const QString& texto, qsizetype posClave, qsizetype largoClave, QChar terminador)
{
    const qsizetype inicio = posClave + largoClave;
    const qsizetype fin = texto.indexOf(terminador, posClave);
    QString valor = fin < 0 ? texto.mid(inicio) : texto.mid(inicio, fin - inicio);
    return valor.remove(QLatin1Char('=')).trimmed();
}

bool sigueIgual(const QString& linea, qsizetype desde)
{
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
    for (qsizetype pos = linea.indexOf(clave, 0, Qt::CaseInsensitive); pos >= 0;
         pos = linea.indexOf(clave, pos + 1, Qt::CaseInsensitive)) {
        if (sigueIgual(linea, pos + clave.size()))
            posiciones.push_back(pos);
    }
    return posiciones;
}

bool fueraDelValor(QChar c)
{
    return c == QLatin1Char('=') || c.isSpace();
}

}

std::optional<QString> ValorLineaComando(const QString& linea, const QString& clave)
{
    const QList<qsizetype> posiciones = posicionesClave(linea, clave);
    if (posiciones.isEmpty())
        return std::nullopt;
    return valorTrasClave(linea, posiciones.first(), clave.size(), QLatin1Char(';'));
}

void TapaValorEnLineaDelProceso(const QString& clave)
{
    const QString linea = LineaDelProceso();
    for (const qsizetype pos : posicionesClave(linea, clave)) {
        qsizetype desde = pos + clave.size();
        qsizetype hasta = linea.indexOf(QLatin1Char(';'), pos);
        if (hasta < 0)
            hasta = linea.size();
        while (desde < hasta && fueraDelValor(linea[desde]))
            ++desde;
        while (hasta > desde && fueraDelValor(linea[hasta - 1]))
            --hasta;
        TapaEnLineaDelProceso(desde, hasta);
    }
}

QString ObtieneParametroAdicional(const QString& Texto, const QString& Clave)
{
    const qsizetype pos = Texto.indexOf(Clave, 0, Qt::CaseInsensitive);
    if (pos < 0)
        return QString();
    return valorTrasClave(Texto, pos, Clave.size(), QLatin1Char('|'));
}

QString ObtieneNombreServidor(const QString& Servidor)
{
    QString nombre = Servidor;
    const qsizetype barra = nombre.indexOf(QLatin1Char('/'));
    if (barra >= 0)
        nombre = nombre.mid(barra + 1);
    const qsizetype puerto = nombre.indexOf(QLatin1Char(':'));
    if (puerto >= 0)
        nombre = nombre.left(puerto);
    return nombre;
}
