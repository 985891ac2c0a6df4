/*
 * Adapts a shared ODBC link to the MotorDatos interface: statements and reads go through
 * ejecutaOdbc, and updatable reads get a writer from escritorOdbc. The server's kind is judged
 * from the product name the driver reported when the engine was built, and Oracle also from the
 * provider text. conectaOdbc builds the connection string, connects, applies the time-out and
 * checks the required table before any engine exists.
 */
#include "platform/data/odbc/MotorOdbc.h"

#include "platform/data/odbc/OdbcCadena.h"
#include "platform/data/odbc/OdbcEjecucion.h"
#include "platform/data/odbc/OdbcEscritor.h"
#include "platform/data/sql/TablaDeConsulta.h"

#include <QDateTime>

MotorOdbc::MotorOdbc(std::shared_ptr<EnlaceOdbc> enlace, QString proveedor)
    : enlace_(std::move(enlace)), proveedor_(std::move(proveedor)), servidor_(enlace_->nombreServidor())
{
}

MotorOdbc::~MotorOdbc() = default;

QString MotorOdbc::nombre() const
{
    return QStringLiteral("odbc");
}

QString MotorOdbc::proveedor() const
{
    return proveedor_;
}

bool MotorOdbc::esSqlServer() const
{
    return servidor_.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive);
}

// SQL Server is tested first, so a product name holding both "SQL Server" and "SQLite" counts as
// SQL Server; the kind picks the writer's quoting and row counting.
ServidorOdbc MotorOdbc::servidorOdbc() const
{
    if (esSqlServer())
        return ServidorOdbc::SqlServer;
    if (servidor_.contains(QLatin1String("SQLite"), Qt::CaseInsensitive))
        return ServidorOdbc::Sqlite;
    return ServidorOdbc::Otro;
}

bool MotorOdbc::esOracle() const
{
    return proveedor_.contains(QLatin1String("oracle"), Qt::CaseInsensitive)
           || servidor_.contains(QLatin1String("oracle"), Qt::CaseInsensitive);
}

void MotorOdbc::ejecuta(const QString& sql, long* afectados, ErroresDatos& errores)
{
    const long filas = ejecutaOdbc(*enlace_, sql, errores);
    if (afectados)
        *afectados = filas;
}

std::unique_ptr<Recordset> MotorOdbc::abre(const QString& sql, bool actualizable, ErroresDatos& errores)
{
    ResultadoOdbc resultado;
    // The row count is dropped: only the first result with columns matters here, and a failure has
    // already raised Err before any recordset is built.
    ejecutaOdbc(*enlace_, sql, errores, nullptr, &resultado);
    QStringList nombres;
    for (const ColumnaOdbc& c : resultado.columnas)
        nombres << c.nombre;
    Recordset::Escritor escritor;
    // The writer holds the link weakly and the errors by pointer, so a recordset that outlives
    // this engine gets Err on writing instead of a dangling link; an empty table name is refused
    // only at the first write.
    if (actualizable)
        escritor = escritorOdbc(enlace_, TablaDeConsulta(sql), resultado.columnas, servidorOdbc(), &errores);
    return std::make_unique<Recordset>(nombres, std::move(resultado.filas), std::move(escritor));
}

QString MotorOdbc::literalFecha(const QDateTime& fecha) const
{
    const QString texto = fecha.toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
    // Oracle reads a bare text as a date only in the session's own format.
    if (esOracle())
        return QStringLiteral("TO_DATE('%1', 'YYYYMMDD HH24:MI:SS')").arg(texto);
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

void MotorOdbc::fijaTiempoEspera(int segundos)
{
    enlace_->tiempoEspera = segundos;
}

void MotorOdbc::fijaBaseDefecto(const QString& base)
{
    // Only SQL Server gets a USE, and a blank name is ignored; the name is bracketed with "]"
    // doubled, so "a]b" sends USE [a]]b]. A local collection takes the errors, so a failed USE
    // raises Err but leaves the connection's own Errors as they were.
    if (!esSqlServer() || base.trimmed().isEmpty())
        return;
    ErroresDatos errores;
    ejecutaOdbc(*enlace_, QStringLiteral("USE [%1]").arg(QString(base.trimmed()).replace(QLatin1Char(']'), QStringLiteral("]]"))),
                errores);
}

long MotorOdbc::fijaAislamiento(long nivel)
{
    return enlace_->fijaAislamiento(nivel);
}

QString MotorOdbc::carpetaServidor() const
{
    return {};
}

std::unique_ptr<MotorDatos> conectaOdbc(const DatosConexion& datos, QString& error)
{
    const CadenaOdbc cadena = cadenaOdbc(datos);
    if (!cadena.error.isEmpty()) {
        error = cadena.error;
        return nullptr;
    }
    std::shared_ptr<EnlaceOdbc> enlace = EnlaceOdbc::conecta(cadena.cadena, error);
    if (!enlace)
        return nullptr;
    enlace->tiempoEspera = datos.tiempoEspera;
    // Returning nullptr here releases the link just opened, so a database without the table leaves
    // no connection behind.
    if (!datos.tablaExigida.trimmed().isEmpty() && !enlace->tieneTabla(datos.tablaExigida)) {
        error = QStringLiteral("La base de datos %1 no es una base de datos de este sistema: no tiene la tabla %2.")
                    .arg(datos.baseDatos.trimmed(), datos.tablaExigida.trimmed());
        return nullptr;
    }
    error.clear();
    return std::make_unique<MotorOdbc>(std::move(enlace), cadena.proveedor);
}
