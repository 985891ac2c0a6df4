/*
 * Starts sql_server_de_prueba.py under python3 with one --instancia name=port argument for each
 * instance and one --puerto argument for each port. It then reads the script's stdout as one JSON
 * value per line: first the string "listo", then one event per line. siguiente consumes those
 * lines, setting Browser queries aside until it reaches a connection event.
 */
#include "support/SqlServerDePrueba.h"

#include "support/TerminaGuion.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString Python = QStringLiteral("/usr/bin/python3");

}

SqlServerDePrueba::SqlServerDePrueba(const std::map<QString, int>& instancias, const std::vector<int>& puertos)
{
    if (!QFile::exists(Python)) {
        motivo_ = QStringLiteral("falta /usr/bin/python3 (paquete python3)");
        return;
    }
    QStringList argumentos{QStringLiteral(ESCANEO_SOURCE_DIR "/tests/support/sql_server_de_prueba.py")};
    for (const auto& [nombre, puerto] : instancias)
        argumentos << QStringLiteral("--instancia") << QStringLiteral("%1=%2").arg(nombre).arg(puerto);
    for (const int puerto : puertos)
        argumentos << QStringLiteral("--puerto") << QString::number(puerto);
    proceso_ = std::make_unique<QProcess>();
    proceso_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso_->start(Python, argumentos);
    // The ready line must be exactly the JSON string "listo", quotes included; any other line, or
    // none before the script ends, leaves listo_ false.
    listo_ = linea() == "\"listo\"";
    if (!listo_)
        motivo_ = QStringLiteral("el SQL Server de prueba no arrancó (¿puertos 1433 y 1434 ocupados?)");
}

SqlServerDePrueba::~SqlServerDePrueba()
{
    if (proceso_)
        TerminaGuion(*proceso_);
}

QByteArray SqlServerDePrueba::linea()
{
    // Has no deadline: it blocks, checking once a second, until a whole line arrives or the script
    // exits.
    while (!proceso_->canReadLine() && proceso_->state() != QProcess::NotRunning)
        proceso_->waitForReadyRead(1000);
    return proceso_->canReadLine() ? proceso_->readLine().trimmed() : QByteArray();
}

std::optional<SqlServerDePrueba::Llegada> SqlServerDePrueba::siguiente()
{
    for (QByteArray texto = linea(); !texto.isEmpty(); texto = linea()) {
        const QJsonObject evento = QJsonDocument::fromJson(texto).object();
        // Browser queries do not end the wait, so preguntas_ grows only as siguiente reads past
        // them.
        if (evento.contains(QLatin1String("browser"))) {
            preguntas_.push_back(evento.value(QLatin1String("browser")).toString());
            continue;
        }
        Llegada llegada;
        llegada.puerto = evento.value(QLatin1String("puerto")).toInt();
        // A JSON null leaves the optional empty, which marks a connection that closed before
        // sending its login.
        if (!evento.value(QLatin1String("usuario")).isNull())
            llegada.usuario = evento.value(QLatin1String("usuario")).toString();
        if (!evento.value(QLatin1String("clave")).isNull())
            llegada.clave = evento.value(QLatin1String("clave")).toString();
        return llegada;
    }
    return std::nullopt;
}
