/*
 * Builds the write-back callback for updatable ODBC recordsets: each change becomes a
 * parameterised INSERT or UPDATE on the recordset's table, run through ejecutaOdbc. The callback
 * shares one Estado holding the weak link, table, column descriptions, server kind, error
 * collection and a cached primary key. An UPDATE locates its row by the primary key when the
 * recordset read all of it, otherwise by every comparable column, and must touch exactly one row;
 * any other outcome is put in the collection and raised.
 */
#include "platform/data/odbc/OdbcEscritor.h"

#include "platform/base/Err.h"
#include "platform/data/odbc/BibliotecaOdbc.h"
#include "platform/data/odbc/OdbcEjecucion.h"
#include "platform/data/sql/TablaDeConsulta.h"

#include <optional>

namespace {

const QString fuente = QStringLiteral("ODBC");

struct Estado {
    // Weak, so a closed connection is detected at write time rather than kept open by the
    // recordset.
    std::weak_ptr<EnlaceOdbc> enlace;
    QString tabla;
    std::vector<ColumnaOdbc> columnas;
    ServidorOdbc servidor;
    // Not owned: it must outlive every call of the callback.
    ErroresDatos* errores;
    // Once looked up the result stays, so an empty list from a failed lookup is never retried.
    std::optional<QStringList> clave;  // looked up on the first UPDATE
};

// SQL Server gets brackets with "]" doubled, other servers double quotes with '"' doubled: a]b
// gives [a]]b] or "a]b", and a"b gives [a"b] or "a""b".
QString nombreSql(const QString& nombre, ServidorOdbc servidor)
{
    if (servidor == ServidorOdbc::SqlServer)
        return QLatin1Char('[') + QString(nombre).replace(QLatin1Char(']'), QStringLiteral("]]")) + QLatin1Char(']');
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

qsizetype indiceDe(const QStringList& lista, const QString& nombre)
{
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Matched case-insensitively; a name the recordset did not describe yields a default ColumnaOdbc
// carrying only the name.
ColumnaOdbc columnaDe(const Estado& e, const QString& nombre)
{
    for (const ColumnaOdbc& c : e.columnas)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return c;
    ColumnaOdbc desconocida;
    desconocida.nombre = nombre;
    return desconocida;
}

// Long and binary columns cannot stand in an equality on every server.
bool comparable(const ColumnaOdbc& c)
{
    switch (c.tipo) {
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return false;
    default:
        return true;
    }
}

// Every failure, including no statement handle, gives an empty list, which the caller treats as no
// usable key.
QStringList clavePrimaria(const EnlaceOdbc& enlace, const QString& tabla)
{
    SentenciaOdbc sentencia(enlace);
    if (sentencia.manejador() == SQL_NULL_HSTMT)
        return {};
    const QStringList partes = PartesDeNombre(tabla);
    // Empty name parts are passed as null pointers, not as empty strings.
    QByteArray catalogo = partes[0].toUtf8(), esquema = partes[1].toUtf8(), nombre = partes[2].toUtf8();
    auto texto = [](QByteArray& b) { return b.isEmpty() ? nullptr : reinterpret_cast<SQLCHAR*>(b.data()); };
    ResultadoOdbc r;
    if (!exitoOdbc(odbc().PrimaryKeys(sentencia.manejador(), texto(catalogo), SQL_NTS, texto(esquema), SQL_NTS,
                                      texto(nombre), SQL_NTS))
            || !exitoOdbc(leeResultado(sentencia.manejador(), r)))
        return {};
    // The fourth column of the answer is the key column's name.
    QStringList clave;
    for (const auto& fila : r.filas)
        if (fila.size() > 3)
            clave << fila[3].toString();
    return clave;
}

// The columns that find the row again: the whole primary key when the
// recordset read it, else every comparable column.
QStringList columnasDeBusqueda(Estado& e, const EnlaceOdbc& enlace, const QStringList& todas)
{
    if (!e.clave)
        e.clave = clavePrimaria(enlace, e.tabla);
    // An empty key never counts; with key (A, B) and a recordset that read only A, the row is
    // found by all comparable columns instead.
    bool claveEntera = !e.clave->isEmpty();
    for (const QString& k : *e.clave)
        claveEntera = claveEntera && todas.contains(k, Qt::CaseInsensitive);
    if (claveEntera)
        return *e.clave;
    QStringList busqueda;
    for (const QString& c : todas)
        if (comparable(columnaDe(e, c)))
            busqueda << c;
    return busqueda;
}

void inserta(Estado& e, const EnlaceOdbc& enlace, const Recordset::Cambio& cambio)
{
    const QStringList& columnas = cambio.columnas;
    ParametrosOdbc parametros;
    QStringList nombres, marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        nombres << nombreSql(columnas[i], e.servidor);
        marcas << QStringLiteral("?");
        parametros.agrega(cambio.valores.value(i), columnaDe(e, columnas[i]));
    }
    // A new row with no assigned columns is inserted with the table's defaults.
    const QString sql = columnas.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(e.tabla)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(e.tabla, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    ejecutaOdbc(enlace, sql, *e.errores, &parametros);
}

// The error is added to the collection before raising so that callers who read only Errors see it
// too.
[[noreturn]] void rechazaFila(ErroresDatos& errores, const QString& texto)
{
    ErrorDatos error;
    error.Number = NumeroError::FilaNoEncontrada;
    error.Description = texto;
    errores.Agrega(error);
    throw Err(NumeroError::FilaNoEncontrada, texto, fuente);
}

// A datetime holds 1/300 s ticks, which the driver reads to the millisecond
// (00.00667 as 00.007) and sends back as datetime2, compared exactly: only
// rounded to the ticks again is the value the one stored. (FreeTDS names
// smalldatetime "datetime" too; whole minutes round to themselves.)
bool enTicsDeDatetime(const ColumnaOdbc& c)
{
    return c.nombreTipo.compare(QLatin1String("datetime"), Qt::CaseInsensitive) == 0;
}

// The rows the UPDATE touched, asked of the server when the driver cannot
// tell them.
long filasActualizadas(const Estado& e, const EnlaceOdbc& enlace, const QString& sql, ParametrosOdbc& parametros)
{
    ResultadoOdbc cuenta;
    // When the batch ends in SELECT @@ROWCOUNT that row lands in cuenta, and its first value then
    // replaces the driver's count; each ejecutaOdbc call clears the collection first.
    const long filas = ejecutaOdbc(enlace, sql, *e.errores, &parametros, &cuenta);
    // SQLite's driver runs one statement per call; the count stays on the connection.
    if (filas == FilasDesconocidas && e.servidor == ServidorOdbc::Sqlite)
        ejecutaOdbc(enlace, QStringLiteral("SELECT changes()"), *e.errores, nullptr, &cuenta);
    if (cuenta.filas.isEmpty() || cuenta.filas.first().isEmpty())
        return filas;
    return long(cuenta.filas.first().first().toLongLong());
}

void actualiza(Estado& e, const EnlaceOdbc& enlace, const Recordset::Cambio& cambio)
{
    const QStringList& columnas = cambio.columnas;
    if (columnas.isEmpty())
        return;
    const QStringList busqueda = columnasDeBusqueda(e, enlace, cambio.todasLasColumnas);
    if (busqueda.isEmpty())
        throw Err(NumeroError::NoActualizable, QStringLiteral("No hay columnas con que ubicar la fila de %1").arg(e.tabla),
                  fuente);
    ParametrosOdbc parametros;
    std::vector<ColumnaOdbc> asignadas;
    // Parameters are bound in the order of the "?" marks that sentenciaActualizaOdbc writes: every
    // SET value first, then each non-null original in search-column order.
    for (qsizetype i = 0; i < columnas.size(); ++i) {
        asignadas.push_back(columnaDe(e, columnas[i]));
        parametros.agrega(cambio.valores.value(i), asignadas.back());
    }
    std::vector<std::pair<ColumnaOdbc, bool>> condiciones;
    for (const QString& c : busqueda) {
        // A search column absent from todasLasColumnas gives index -1, whose value is a null
        // QVariant, so that condition becomes IS NULL and binds nothing.
        const QVariant original = cambio.filaOriginal.value(indiceDe(cambio.todasLasColumnas, c));
        condiciones.emplace_back(columnaDe(e, c), original.isNull());
        if (!original.isNull())
            parametros.agrega(original, condiciones.back().first);
    }
    const long filas = filasActualizadas(
        e, enlace, sentenciaActualizaOdbc(e.servidor, e.tabla, asignadas, condiciones), parametros);
    // Exactly one row must change: an unknown count, none or several are all rejected, each with
    // its own text.
    if (filas == FilasDesconocidas)
        rechazaFila(*e.errores,
                    QStringLiteral("El servidor no informa cuántas filas actualizó: no se sabe si se guardó la fila"));
    if (filas == 0)
        rechazaFila(*e.errores, QStringLiteral("No se encuentra la fila para actualizar: pudo cambiar desde que se leyó"));
    if (filas > 1)
        rechazaFila(*e.errores,
                    QStringLiteral("La actualización alcanzó %1 filas: la fila leída no se distingue de otras").arg(filas));
}

}  // namespace

QString sentenciaActualizaOdbc(ServidorOdbc servidor, const QString& tabla, const std::vector<ColumnaOdbc>& asignadas,
                               const std::vector<std::pair<ColumnaOdbc, bool>>& busqueda)
{
    QStringList asignaciones, condiciones;
    for (const ColumnaOdbc& c : asignadas)
        asignaciones << nombreSql(c.nombre, servidor) + QStringLiteral(" = ?");
    for (const auto& [c, nulo] : busqueda) {
        const QString nombre = nombreSql(c.nombre, servidor);
        // A null original can only be matched with IS NULL, since "= NULL" never holds.
        if (nulo)
            condiciones << nombre + QStringLiteral(" IS NULL");
        else if (servidor == ServidorOdbc::SqlServer && enTicsDeDatetime(c))
            condiciones << nombre + QStringLiteral(" = CAST(? AS DATETIME)");
        else
            condiciones << nombre + QStringLiteral(" = ?");
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(tabla, asignaciones.join(QStringLiteral(", ")), condiciones.join(QStringLiteral(" AND ")));
    // Under SET NOCOUNT ON the server sends no count; @@ROWCOUNT, in the same
    // batch, is the UPDATE's own whatever its triggers touched.
    if (servidor == ServidorOdbc::SqlServer)
        sql += QStringLiteral("; SELECT @@ROWCOUNT");
    return sql;
}

Recordset::Escritor escritorOdbc(std::weak_ptr<EnlaceOdbc> enlace, const QString& tabla,
                                 std::vector<ColumnaOdbc> columnas, ServidorOdbc servidor, ErroresDatos* errores)
{
    // Shared, so every copy of the returned function sees the same cached primary key.
    auto estado = std::make_shared<Estado>(Estado{std::move(enlace), tabla, std::move(columnas), servidor, errores, {}});
    return [estado](const Recordset::Cambio& cambio) {
        if (estado->tabla.isEmpty())
            throw Err(NumeroError::NoActualizable,
                      QStringLiteral("La consulta no lee una sola tabla: el conjunto de registros no se puede actualizar"),
                      fuente);
        // Locked on each call, so the link is held only while one change is written.
        const std::shared_ptr<EnlaceOdbc> abierto = estado->enlace.lock();
        if (!abierto)
            throw Err(NumeroError::NoActualizable, QStringLiteral("La conexión del conjunto de registros está cerrada"),
                      fuente);
        if (cambio.nuevo)
            inserta(*estado, *abierto, cambio);
        else
            actualiza(*estado, *abierto, cambio);
    };
}
