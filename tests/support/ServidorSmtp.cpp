/*
 * Starts servidor_smtp.py under python3, first checking for the interpreter and the aiosmtpd
 * module. For the TLS modes it also makes a self-signed localhost certificate. The script prints
 * its port as its first line, and the constructor waits up to 30 s for it. recibidos reads the
 * messages the script stores in the temporary folder as numbered .eml, .sobre and .json files.
 * Encabezado and Contenido read nodes of that JSON tree. The destructor closes the script's
 * standard input through TerminaGuion.
 */
#include "support/ServidorSmtp.h"

#include "support/TerminaGuion.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString Python = QStringLiteral("/usr/bin/python3");

QString Guion()
{
    return QStringLiteral(ESCANEO_SOURCE_DIR "/tests/support/servidor_smtp.py");
}

// Runs a program to its end; the reason it failed, or empty.
QString Corre(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // The run is allowed 60 s. A timeout, a crash or a nonzero exit all count as failure, and the
    // reason carries Qt's error string and the program's stderr.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return programa + QStringLiteral(" falló: ") + p.errorString() + u' ' +
               QString::fromLocal8Bit(p.readAllStandardError());
    return QString();
}

}

ServidorSmtp::ServidorSmtp(Modo modo, const QString& usuario, const QString& clave)
{
    if (!QFile::exists(Python)) {
        motivo_ = QStringLiteral("falta /usr/bin/python3 (paquete python3)");
        return;
    }
    // Importing the module up front turns a missing package into a stated reason instead of a port
    // that never arrives.
    if (const QString falla = Corre(Python, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
        !falla.isEmpty()) {
        motivo_ = QStringLiteral("falta python3-aiosmtpd: ") + falla;
        return;
    }
    QStringList argumentos{Guion(), QStringLiteral("--carpeta"), dir_.path(), QStringLiteral("--usuario"), usuario,
                           QStringLiteral("--clave"), clave, QStringLiteral("--modo")};
    argumentos << (modo == Modo::Plano ? QStringLiteral("plano")
                   : modo == Modo::StartTls ? QStringLiteral("starttls")
                                            : QStringLiteral("smtps"));
    if (modo != Modo::Plano) {
        certificado_ = dir_.filePath(QStringLiteral("certificado.pem"));
        const QString llave = dir_.filePath(QStringLiteral("llave.pem"));
        if (const QString falla = Corre(QStringLiteral("openssl"),
                                        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                         QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                                         QStringLiteral("-keyout"), llave, QStringLiteral("-out"), certificado_,
                                         QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                                         QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                                         QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")});
            !falla.isEmpty()) {
            motivo_ = QStringLiteral("no se pudo crear el certificado (paquete openssl): ") + falla;
            return;
        }
        argumentos << QStringLiteral("--certificado") << certificado_ << QStringLiteral("--llave") << llave;
    }
    proceso_ = std::make_unique<QProcess>();
    // The script's stderr goes to the test's own output, so stdout carries only the port line.
    proceso_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proceso_->start(Python, argumentos);
    const QDeadlineTimer limite(30000);
    // Polls every 100 ms until a whole line is available, the 30 s deadline passes, or the script
    // exits.
    while (!proceso_->canReadLine() && !limite.hasExpired() && proceso_->state() != QProcess::NotRunning)
        proceso_->waitForReadyRead(100);
    // toInt yields 0 for text that is not a number, so no line and a bad line both leave puerto_
    // at 0 and set motivo_.
    puerto_ = proceso_->canReadLine() ? proceso_->readLine().trimmed().toInt() : 0;
    if (puerto_ <= 0)
        motivo_ = QStringLiteral("el servidor SMTP de prueba (paquete python3-aiosmtpd) no arrancó");
}

ServidorSmtp::~ServidorSmtp()
{
    if (proceso_)
        TerminaGuion(*proceso_);
}

std::vector<ServidorSmtp::Recibido> ServidorSmtp::recibidos(int cuantos) const
{
    const QDir carpeta(dir_.path());
    const QDeadlineTimer limite(10000);
    // Waits up to 10 s, polling every 20 ms, for at least cuantos .eml files. After that it
    // returns whatever is present, even when there are fewer.
    while (int(carpeta.entryList({QStringLiteral("*.eml")}, QDir::Files).size()) < cuantos && !limite.hasExpired())
        QThread::msleep(20);
    std::vector<Recibido> lista;
    // Messages are read from 1.eml upward and stop at the first missing number.
    for (int n = 1; QFile::exists(carpeta.filePath(QStringLiteral("%1.eml").arg(n))); ++n) {
        const auto lee = [&](const char* extension) {
            QFile f(carpeta.filePath(QStringLiteral("%1.%2").arg(n).arg(QLatin1String(extension))));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        Recibido r;
        r.crudo = lee("eml");
        // The envelope file holds the sender on its first line and one recipient per following
        // line, with empty lines dropped. A missing file gives an empty sender and no recipients.
        QStringList sobre = QString::fromUtf8(lee("sobre")).split(u'\n', Qt::SkipEmptyParts);
        r.remitente = sobre.value(0);
        r.destinatarios = sobre.mid(1);
        r.arbol = QJsonDocument::fromJson(lee("json")).object();
        lista.push_back(std::move(r));
    }
    return lista;
}

int ServidorSmtp::PuertoCerrado()
{
    // Bound and closed again without listening: nothing answers there.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof direccion;
    // The port field is still zero from the value-initialised struct, so bind takes a free
    // loopback port, and getsockname reads back which one it was.
    bind(s, reinterpret_cast<sockaddr*>(&direccion), largo);
    getsockname(s, reinterpret_cast<sockaddr*>(&direccion), &largo);
    close(s);
    return ntohs(direccion.sin_port);
}

QString Encabezado(const QJsonObject& nodo, const QString& nombre)
{
    // encabezados is an array of [name, value] pairs. The first name that matches, ignoring case,
    // wins, and an empty string means the header is absent.
    for (const QJsonValue& par : nodo.value(QStringLiteral("encabezados")).toArray())
        if (par.toArray().at(0).toString().compare(nombre, Qt::CaseInsensitive) == 0)
            return par.toArray().at(1).toString();
    return QString();
}

QByteArray Contenido(const QJsonObject& nodo)
{
    // The script stores each part's contents base64-encoded under contenido.
    return QByteArray::fromBase64(nodo.value(QStringLiteral("contenido")).toString().toLatin1());
}
