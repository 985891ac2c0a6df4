#include "platform/data/odbc/OdbcCadena.h"

#include "platform/base/Ajustes.h"

#include <QList>
#include <QPair>

#include <optional>

namespace {

const QString puertoSqlServer = QStringLiteral("1433");

// FreeTDS 1.3 reads a braced value up to the first "};" as it stands; 1.4 and
// later undouble "}}" and refuse a lone "}". Both read a value that does not
// begin with "{" up to the next ";", so braces go only where that reading
// would cut the value short, and never around a "}". Empty when no form
// reads the same on both.
std::optional<QString> valorOdbc(const QString& valor)
{
    const bool necesitaLlaves = valor.contains(QLatin1Char(';')) || valor.startsWith(QLatin1Char('{'));
    if (!necesitaLlaves)
        return valor;
    if (valor.contains(QLatin1Char('}')))
        return std::nullopt;
    return QLatin1Char('{') + valor + QLatin1Char('}');
}

// The pairs of a connection string; the first value that cannot reach the
// driver whole leaves the string empty and says which key it was.
class ParesOdbc {
public:
    ParesOdbc& par(const QString& clave, const QString& valor)
    {
        if (!error_.isEmpty())
            return *this;
        if (const std::optional<QString> texto = valorOdbc(valor))
            cadena_ += clave + QLatin1Char('=') + *texto + QLatin1Char(';');
        else
            error_ = QStringLiteral("El valor de %1 no puede pasarse al controlador ODBC: tiene \"}\" y además \";\" "
                                    "o empieza por \"{\". Cámbielo para poder conectar.")
                         .arg(clave);
        return *this;
    }
    ParesOdbc& fijo(const QString& texto)
    {
        cadena_ += texto;
        return *this;
    }
    CadenaOdbc cadena(const QString& proveedor) const
    {
        return {error_.isEmpty() ? cadena_ : QString(), proveedor, error_};
    }

private:
    QString cadena_, error_;
};

// An OLE DB string's pairs, keys trimmed; values keep everything up to ";".
QList<QPair<QString, QString>> paresOleDb(const QString& cadena)
{
    QList<QPair<QString, QString>> pares;
    for (const QString& trozo : cadena.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = trozo.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        pares.append({trozo.left(igual).trimmed(), trozo.mid(igual + 1).trimmed()});
    }
    return pares;
}

QString valorDe(const QList<QPair<QString, QString>>& pares, const QString& clave)
{
    for (const auto& [k, v] : pares)
        if (k.compare(clave, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

bool esOracleOleDb(const QList<QPair<QString, QString>>& pares)
{
    return valorDe(pares, QStringLiteral("Provider")).contains(QLatin1String("oracle"), Qt::CaseInsensitive);
}

CadenaOdbc cadenaOracle(const QList<QPair<QString, QString>>& pares)
{
    return ParesOdbc()
        .par(QStringLiteral("DSN"), valorDe(pares, QStringLiteral("Data Source")))
        .par(QStringLiteral("UID"), valorDe(pares, QStringLiteral("User Id")))
        .par(QStringLiteral("PWD"), valorDe(pares, QStringLiteral("Password")))
        .cadena(QStringLiteral("oracle"));
}

// A named instance (host\instance) without a port gets no Port=: FreeTDS then
// asks the SQL Server Browser for the instance's port. A port given after the
// host wins, with or without an instance.
CadenaOdbc cadenaSqlServer(const DatosConexion& datos)
{
    const QString servidor = datos.servidor.trimmed();
    QString host = servidor;
    QString puerto;
    qsizetype separador = servidor.indexOf(QLatin1Char(','));
    if (separador < 0)
        separador = servidor.indexOf(QLatin1Char(':'));
    if (separador >= 0) {
        host = servidor.left(separador).trimmed();
        puerto = servidor.mid(separador + 1).trimmed();
    }
    if (puerto.isEmpty() && !host.contains(QLatin1Char('\\')))
        puerto = puertoSqlServer;
    const QString driver =
        Ajustes::valor(QStringLiteral("odbc/driver"), "ESCANEO_ODBC_DRIVER", QStringLiteral("FreeTDS")).trimmed();
    ParesOdbc pares;
    pares.par(QStringLiteral("Driver"), driver).par(QStringLiteral("Server"), host);
    if (!puerto.isEmpty())
        pares.par(QStringLiteral("Port"), puerto);
    return pares.par(QStringLiteral("Database"), datos.baseDatos)
        .par(QStringLiteral("UID"), datos.usuario)
        .par(QStringLiteral("PWD"), datos.password)
        .fijo(QStringLiteral("ClientCharset=UTF-8;TDS_Version=7.4;"))
        .cadena(QStringLiteral("SQLOLEDB"));
}

}  // namespace

CadenaOdbc cadenaOdbc(const DatosConexion& datos)
{
    if (datos.cadena.trimmed().isEmpty())
        return cadenaSqlServer(datos);
    const auto pares = paresOleDb(datos.cadena);
    if (esOracleOleDb(pares))
        return cadenaOracle(pares);
    return {datos.cadena, QStringLiteral("ODBC"), {}};
}
