#pragma once

#include <QProcess>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// The port the stand-in's Browser gives SQLEXPRESS in tests, as an Express
// install picks one at start-up.
inline constexpr int PuertoSqlExpress = 49172;

// A SQL Server that lets no one in, on loopback (sql_server_de_prueba.py run
// by /usr/bin/python3): a SQL Server Browser on UDP 1434 that gives each named
// instance its port, and TCP listeners that record where each connection
// arrives and the login it brings. For tests in a network namespace of their
// own, where 1433 and 1434 are free.
class SqlServerDePrueba {
public:
    SqlServerDePrueba(const std::map<QString, int>& instancias, const std::vector<int>& puertos);
    ~SqlServerDePrueba();
    SqlServerDePrueba(const SqlServerDePrueba&) = delete;
    SqlServerDePrueba& operator=(const SqlServerDePrueba&) = delete;

    // False when python3 is missing or the stand-in did not start; motivo()
    // says why.
    bool disponible() const { return listo_; }
    QString motivo() const { return motivo_; }

    struct Llegada {
        int puerto = 0;
        // Null when the connection closed before its login.
        std::optional<QString> usuario, clave;
    };
    // The next connection to close; waits for it, none when the stand-in ends.
    std::optional<Llegada> siguiente();
    // The instances the Browser was asked for so far.
    const std::vector<QString>& preguntasAlBrowser() const { return preguntas_; }

private:
    // The next event line; empty when the stand-in ended.
    QByteArray linea();

    std::unique_ptr<QProcess> proceso_;
    bool listo_ = false;
    QString motivo_;
    std::vector<QString> preguntas_;
};
