/*
 * Each prompt method records an Aviso and then asks siguiente for the next queued answer, passing
 * the answer that closing the prompt would give. siguiente runs mientrasEspera first, and on an
 * empty queue it fails the test, naming the last recorded prompt. The wait and progress calls only
 * log what they are given. ConDialogosGuionados installs a fresh scripted implementation for its
 * own lifetime and then puts the previous one back.
 */
#include "support/DialogosGuionados.h"

#include "platform/dialogs/DialogosQt.h"

#include <gtest/gtest.h>

#include <algorithm>

QVariant DialogosGuionados::siguiente(const QVariant& alCerrar)
{
    if (mientrasEspera)
        mientrasEspera();
    if (respuestas.empty()) {
        // avisos is never empty here, because every caller pushes its prompt before calling
        // siguiente.
        const Aviso& aviso = avisos.back();
        ADD_FAILURE() << "a prompt no answer was queued for: " << aviso.tipo.toStdString() << " \""
                      << aviso.titulo.toStdString() << "\" " << aviso.mensaje.toStdString();
        return alCerrar;
    }
    QVariant r = respuestas.front();
    respuestas.pop_front();
    return r;
}

QStringList DialogosGuionados::mensajes() const
{
    QStringList m;
    for (const auto& a : avisos)
        m << a.mensaje;
    return m;
}

QStringList DialogosGuionados::tipos() const
{
    QStringList t;
    for (const auto& a : avisos)
        t << a.tipo;
    return t;
}

int DialogosGuionados::MsgBox(const QString& mensaje, int botones, const QString& titulo)
{
    avisos.push_back({QStringLiteral("MsgBox"), mensaje, botones, titulo, {}, {}});
    // A non-strict plain OK box with nothing queued answers OK without calling siguiente, so it
    // neither runs mientrasEspera nor fails, but it is still recorded. Once any answer is queued,
    // such a box takes one like any other prompt.
    if (!estrictos_ && botones % 16 == Botones::SoloAceptar && respuestas.empty())
        return Resultado::Aceptar;
    const std::vector<int> resultados = InterpretaEstilo(botones).resultados;
    const bool cancelable =
        std::find(resultados.begin(), resultados.end(), Resultado::Cancelar) != resultados.end();
    // If Cancel is among the style's results, closing answers Cancel; otherwise it answers the
    // style's first result.
    return siguiente(cancelable ? Resultado::Cancelar : resultados.front()).toInt();
}

QString DialogosGuionados::InputBox(const QString& mensaje, const QString& titulo, const QString& porDefecto)
{
    avisos.push_back({QStringLiteral("InputBox"), mensaje, 0, titulo, {porDefecto}, {}});
    return siguiente(QString()).toString();
}

QString DialogosGuionados::AbrirArchivo(const QString& titulo, const QString& filtro, const QString& carpeta)
{
    avisos.push_back({QStringLiteral("AbrirArchivo"), filtro, 0, titulo, {carpeta}, {}});
    return siguiente(QString()).toString();
}

QStringList DialogosGuionados::AbrirArchivos(const QString& titulo, const QString& filtro, const QString& carpeta)
{
    avisos.push_back({QStringLiteral("AbrirArchivos"), filtro, 0, titulo, {carpeta}, {}});
    return siguiente(QStringList()).toStringList();
}

QString DialogosGuionados::GuardarArchivo(const QString& titulo, const QString& filtro, const QString& carpeta)
{
    avisos.push_back({QStringLiteral("GuardarArchivo"), filtro, 0, titulo, {carpeta}, {}});
    return siguiente(QString()).toString();
}

std::vector<int> DialogosGuionados::EligeFilas(const QString& titulo, const QStringList& columnas,
                                               const QVector<QStringList>& filas, bool multiple)
{
    // The multiple flag is kept in botones, as 1 or 0, and the offered columns and rows are kept
    // for the test to inspect.
    avisos.push_back({QStringLiteral("EligeFilas"), QString(), multiple ? 1 : 0, titulo, columnas, filas});
    std::vector<int> elegidas;
    const QList<int> filasElegidas = siguiente(QVariant::fromValue(QList<int>())).value<QList<int>>();
    for (int fila : filasElegidas)
        elegidas.push_back(fila);
    return elegidas;
}

void DialogosGuionados::MuestraEspera(const QString& texto, int)
{
    // The maximum is ignored; only the text is logged, with its kind as a prefix.
    espera.push_back(QStringLiteral("Muestra:") + texto);
}

void DialogosGuionados::ActualizaEspera(int, const QString& texto)
{
    espera.push_back(QStringLiteral("Actualiza:") + texto);
}

void DialogosGuionados::CierraEspera()
{
    espera.push_back(QStringLiteral("Cierra"));
}

void DialogosGuionados::PintaProgreso(QObject*, const QString& texto, double fraccion)
{
    progreso.emplace_back(texto, fraccion);
}

ConDialogosGuionados::ConDialogosGuionados()
{
    auto d = std::make_unique<DialogosGuionados>();
    // The raw pointer is taken before ownership moves into the installed slot, and it is only
    // valid until the destructor reinstalls the previous implementation.
    d_ = d.get();
    anteriores_ = instalaDialogos(std::move(d));
}

ConDialogosGuionados::~ConDialogosGuionados()
{
    // The earlier implementation kept by the constructor goes back in place.
    instalaDialogos(std::move(anteriores_));
}
