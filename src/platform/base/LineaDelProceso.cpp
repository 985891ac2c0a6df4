/*
 * Keeps the process's arguments, decoded once, beside pointers to their bytes in argv, so the line
 * can still be returned intact after those bytes are overwritten in place.
 */
#include "platform/base/LineaDelProceso.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace {

struct Argumento {
    char* bytes;
    QString texto;
    // Its bytes and its text convert to each other unchanged, so a character
    // of the text is found among the bytes by the length of what precedes it.
    bool exacto;
};

QList<Argumento>& argumentos()
{
    static QList<Argumento> guardados;
    return guardados;
}

}

void GuardaLineaDelProceso(int argc, char** argv)
{
    QList<Argumento>& guardados = argumentos();
    guardados.clear();
    for (int i = 1; i < argc; ++i) {
        const QString texto = QString::fromLocal8Bit(argv[i]);
        guardados.push_back({argv[i], texto, texto.toLocal8Bit() == QByteArrayView(argv[i])});
    }
}

QString LineaDelProceso()
{
    QStringList textos;
    for (const Argumento& a : argumentos())
        textos.push_back(a.texto);
    return textos.join(QLatin1Char(' '));
}

void TapaEnLineaDelProceso(qsizetype desde, qsizetype hasta)
{
    qsizetype inicio = 0;
    for (const Argumento& a : argumentos()) {
        // Each argument's span in the joined line starts at inicio; the range is clipped to it,
        // and one outside gives primero not below ultimo. For "ab cde" covering 1 to 4: "ab" gets
        // character 1, the blank at 2 is skipped, "cde" gets character 0.
        const qsizetype primero = std::max(desde, inicio) - inicio;
        const qsizetype ultimo = std::min(hasta, inicio + a.texto.size()) - inicio;
        if (primero < ultimo) {
            // Character offsets become byte offsets through the encoded length of the text before
            // them.
            const qsizetype byteInicial = a.exacto ? a.texto.left(primero).toLocal8Bit().size() : 0;
            const qsizetype byteFinal =
                a.exacto ? a.texto.left(ultimo).toLocal8Bit().size() : qsizetype(std::strlen(a.bytes));
            std::fill(a.bytes + byteInicial, a.bytes + byteFinal, 'x');
        }
        inicio += a.texto.size() + 1;
    }
}
