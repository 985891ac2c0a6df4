/*
 * The ODBC path of the data layer is tested against SQLite's ODBC driver. cadenaOdbc turns a
 * DatosConexion into a driver string and a provider name. conectaOdbc returns a MotorDatos that
 * runs statements, reports affected rows and opens recordsets; their failures are collected in
 * ErroresDatos and thrown as Err. An updatable recordset turns AddNew, AsignaCampo and Update into
 * bound INSERT or UPDATE statements, finding the row by key or by its whole content. ConexionDatos
 * sends a non-sqlite server through this engine. Before each fixture test base.db is opened in a
 * fresh folder with clientes (integer primary key) and notas (no key).
 */
#include "platform/base/Ajustes.h"
#include "platform/data/ConexionDatos.h"
#include "platform/data/MotorDatos.h"
#include "platform/data/odbc/OdbcCadena.h"
#include "platform/data/odbc/OdbcEscritor.h"

#include "support/NumeroDeError.h"
#include "support/SqliteOdbc.h"
#include "support/VariableTemporal.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Error numbers the tests expect from Update, both thrown and in the collected error. The first
// comes when no row matches. The second comes for a join and for a recordset whose engine is gone.
const long FilaNoEncontrada = -2147217864;
const long NoActualizable = 3251;

class MotorOdbcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        motor = conecta();
        ASSERT_NE(motor, nullptr) << error.toStdString();
        motor->ejecuta(QStringLiteral("CREATE TABLE clientes (codigo INTEGER PRIMARY KEY, nombre VARCHAR(40), "
                                      "saldo NUMERIC(12,2), alta DATETIME, nota TEXT)"),
                       nullptr, errores);
        motor->ejecuta(QStringLiteral("CREATE TABLE notas (texto VARCHAR(40), autor VARCHAR(20))"), nullptr, errores);
    }

    // The driver can be chosen, so the same base.db can also be reached through the driver that
    // gives no row count. On failure it returns null and leaves the reason in error.
    std::unique_ptr<MotorDatos> conecta(const QString& driver = DriverSqliteOdbc())
    {
        DatosConexion datos;
        datos.cadena = QStringLiteral("Driver=%1;Database=%2;").arg(driver, dir.filePath(QStringLiteral("base.db")));
        return conectaOdbc(datos, error);
    }

    // Returns the first column of the first row, or an invalid QVariant when the query returns no
    // rows.
    QVariant valor(const QString& sql)
    {
        auto rs = motor->abre(sql, false, errores);
        return rs->EOF() ? QVariant() : rs->Campo(0);
    }

    QTemporaryDir dir;
    QString error;
    ErroresDatos errores;
    std::unique_ptr<MotorDatos> motor;
};

}  // namespace

TEST(CadenaOdbc, OracleOleDbStringBecomesDsnString)
{
    DatosConexion d;
    // From the OLE DB keys, Data Source becomes DSN, User Id becomes UID and Password becomes PWD,
    // and the provider is reported as "oracle".
    d.cadena = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=VENTAS;User Id=contable;Password=s3cr;");
    const CadenaOdbc c = cadenaOdbc(d);
    EXPECT_EQ(c.cadena, QStringLiteral("DSN=VENTAS;UID=contable;PWD=s3cr;"));
    EXPECT_EQ(c.proveedor, QStringLiteral("oracle"));
}

TEST(CadenaOdbc, BlankStringBuildsFreeTdsStringWithPortAndQuotedValues)
{
    // A settings folder of our own, so the machine's settings cannot interfere.
    QTemporaryDir ajustes;
    // Kept so it can be put back at the end; isNull tells an unset variable from one set empty.
    // Pointing it at an empty folder and clearing ESCANEO_ODBC_DRIVER leaves FreeTDS as the driver
    // chosen.
    const QByteArray configuracion = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", ajustes.path().toUtf8());
    qunsetenv("ESCANEO_ODBC_DRIVER");

    // With no connection string the string is built from server, database, user and password. Port
    // 1433 is added when none is given. A password with ';' or '{' goes between braces: a;b{c
    // becomes {a;b{c}.
    DatosConexion d{QStringLiteral("SRV01"), QStringLiteral("Contab"), QStringLiteral("sa"), QStringLiteral("a;b{c"), {}};
    CadenaOdbc c = cadenaOdbc(d);
    EXPECT_EQ(c.cadena, QStringLiteral("Driver=FreeTDS;Server=SRV01;Port=1433;Database=Contab;UID=sa;PWD={a;b{c};"
                                       "ClientCharset=UTF-8;TDS_Version=7.4;"));
    EXPECT_EQ(c.proveedor, QStringLiteral("SQLOLEDB"));
    EXPECT_TRUE(c.error.isEmpty());
    // An instance name gets no Port key, so FreeTDS resolves the instance itself.
    d.servidor = QStringLiteral("SRV01\\SQLEXPRESS");
    EXPECT_TRUE(cadenaOdbc(d).cadena.contains(QLatin1String("Server=SRV01\\SQLEXPRESS;Database=Contab;")));

    // Both ',' and ':' split host from port, e.g. "srv:1600" gives Server=srv;Port=1600.
    d.servidor = QStringLiteral("10.0.0.5,1500");
    EXPECT_TRUE(cadenaOdbc(d).cadena.contains(QLatin1String("Server=10.0.0.5;Port=1500;")));
    d.servidor = QStringLiteral("srv:1600");
    EXPECT_TRUE(cadenaOdbc(d).cadena.contains(QLatin1String("Server=srv;Port=1600;")));

    // A saved odbc/driver setting replaces FreeTDS, and ESCANEO_ODBC_DRIVER in the environment
    // wins over the setting.
    Ajustes::guarda(QStringLiteral("odbc/driver"), QStringLiteral("TDS instalado"));
    EXPECT_TRUE(cadenaOdbc(d).cadena.startsWith(QLatin1String("Driver=TDS instalado;Server=srv;")));
    qputenv("ESCANEO_ODBC_DRIVER", "ODBC Driver 18 for SQL Server");
    EXPECT_TRUE(cadenaOdbc(d).cadena.startsWith(QLatin1String("Driver=ODBC Driver 18 for SQL Server;Server=srv;")));

    // Only XDG_CONFIG_HOME gets its earlier value back; ESCANEO_ODBC_DRIVER is left unset.
    qunsetenv("ESCANEO_ODBC_DRIVER");
    if (configuracion.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configuracion);
}

TEST(CadenaOdbc, OtherStringsPassAsTheyStand)
{
    DatosConexion d;
    // A string that is neither empty nor OLE DB passes unchanged, the server is not used, and the
    // provider is "ODBC".
    d.servidor = QStringLiteral("ignorado");
    d.cadena = QStringLiteral("DSN=contable;UID=x;");
    const CadenaOdbc c = cadenaOdbc(d);
    EXPECT_EQ(c.cadena, d.cadena);
    EXPECT_EQ(c.proveedor, QStringLiteral("ODBC"));
}

TEST_F(MotorOdbcTest, ConnectsAndReportsItself)
{
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(motor->nombre(), QStringLiteral("odbc"));
    EXPECT_EQ(motor->proveedor(), QStringLiteral("ODBC"));
    // Date literals take the form 'YYYYMMDD HH:MM:SS': 31 January 2024 13:45:07 gives '20240131
    // 13:45:07'.
    EXPECT_EQ(motor->literalFecha(QDateTime(QDate(2024, 1, 31), QTime(13, 45, 7))), QStringLiteral("'20240131 13:45:07'"));
}

TEST_F(MotorOdbcTest, FailedConnectionGivesNothingAndSaysWhy)
{
    DatosConexion datos;
    datos.cadena = QStringLiteral("DSN=no_existe_esta_fuente;");
    QString motivo;
    // The driver manager finds no such data source. Its SQLSTATE IM002 must reach the reason, and
    // no engine is returned.
    EXPECT_EQ(conectaOdbc(datos, motivo), nullptr);
    EXPECT_TRUE(motivo.contains(QLatin1String("IM002"))) << motivo.toStdString();
}

TEST_F(MotorOdbcTest, CountsAffectedRowsAndTakesNoRowsAsSuccess)
{
    // Starting at -1 shows that the DELETE below really writes 0 rather than leaving the value
    // alone.
    long filas = -1;
    motor->ejecuta(QStringLiteral("INSERT INTO notas VALUES ('a', 'x')"), &filas, errores);
    EXPECT_EQ(filas, 1);
    motor->ejecuta(QStringLiteral("INSERT INTO notas VALUES ('b', 'x')"), &filas, errores);
    motor->ejecuta(QStringLiteral("UPDATE notas SET autor = 'y'"), &filas, errores);
    EXPECT_EQ(filas, 2);
    // A statement that touches no row is still a success: 0 rows and no error collected.
    motor->ejecuta(QStringLiteral("DELETE FROM notas WHERE texto = 'nada'"), &filas, errores);
    EXPECT_EQ(filas, 0);
    EXPECT_EQ(errores.Count(), 0);
}

TEST_F(MotorOdbcTest, ReadsEveryKindOfValue)
{
    motor->ejecuta(QStringLiteral("CREATE TABLE tipos (n INTEGER, t VARCHAR(20), r REAL, m NUMERIC(12,2), "
                                  "f DATETIME, d DATE, b BLOB, x BIT, h TIME)"),
                   nullptr, errores);
    motor->ejecuta(QStringLiteral("INSERT INTO tipos VALUES (7, 'Peña €', 2.5, 1234.56, '2024-01-31 10:20:30', "
                                  "'2024-02-29', x'00FF10', 1, '08:15:00')"),
                   nullptr, errores);
    motor->ejecuta(QStringLiteral("INSERT INTO tipos (n) VALUES (8)"), nullptr, errores);
    auto rs = motor->abre(QStringLiteral("SELECT * FROM tipos ORDER BY n"), false, errores);
    // Both rows are counted, and the second has only n set.
    ASSERT_EQ(rs->ContarFilas(), 2);
    EXPECT_EQ(rs->ContarCampos(), 9);
    EXPECT_EQ(rs->NombreCampo(1), QStringLiteral("t"));
    // Names are looked up without regard to case, so "N" finds n. INTEGER comes back as LongLong
    // and NUMERIC as Double.
    EXPECT_EQ(rs->Campo(QStringLiteral("N")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs->Campo(QStringLiteral("n")).toLongLong(), 7);
    EXPECT_EQ(rs->Campo(QStringLiteral("t")).toString(), QStringLiteral("Peña €"));
    EXPECT_DOUBLE_EQ(rs->Campo(QStringLiteral("r")).toDouble(), 2.5);
    EXPECT_EQ(rs->Campo(QStringLiteral("m")).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(rs->Campo(QStringLiteral("m")).toDouble(), 1234.56);
    EXPECT_EQ(rs->Campo(QStringLiteral("f")).toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30)));
    EXPECT_EQ(rs->Campo(QStringLiteral("d")).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(rs->Campo(QStringLiteral("b")).toByteArray(), QByteArray("\x00\xff\x10", 3));
    // BIT comes back as bool.
    EXPECT_EQ(rs->Campo(QStringLiteral("x")), QVariant(true));
    // TIME comes back as a date-time on 1899-12-30, the way DATE comes back at midnight of its
    // day.
    EXPECT_EQ(rs->Campo(QStringLiteral("h")).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(8, 15)));
    rs->MoveNext();
    // In the second row every column but n must read as NULL, whatever its type.
    for (const char* columna : {"t", "r", "m", "f", "d", "b", "x", "h"})
        EXPECT_TRUE(rs->Campo(QString::fromLatin1(columna)).isNull()) << columna;
    EXPECT_EQ(errores.Count(), 0);
}

TEST_F(MotorOdbcTest, LongTextIsReadWholeAcrossChunks)
{
    // Two-byte characters straddle the driver's chunk boundaries.
    const QString largo = QString(9000, QChar(0x00F1)) + QStringLiteral("fin");
    motor->ejecuta(QStringLiteral("INSERT INTO clientes (codigo, nota) VALUES (1, '%1')").arg(largo), nullptr, errores);
    EXPECT_EQ(valor(QStringLiteral("SELECT nota FROM clientes")).toString(), largo);
    // An empty string comes back empty but not null, so '' and NULL stay apart.
    EXPECT_EQ(valor(QStringLiteral("SELECT '' AS vacio")).toString(), QString());
    EXPECT_FALSE(valor(QStringLiteral("SELECT '' AS vacio")).isNull());
    EXPECT_EQ(errores.Count(), 0);
}

TEST_F(MotorOdbcTest, EmptyResultKeepsItsColumns)
{
    auto rs = motor->abre(QStringLiteral("SELECT codigo, nombre FROM clientes WHERE 1 = 0"), false, errores);
    // An empty result is at BOF and EOF at once, and it still keeps its column names.
    EXPECT_TRUE(rs->BOF());
    EXPECT_TRUE(rs->EOF());
    EXPECT_EQ(rs->NombreCampo(1), QStringLiteral("nombre"));
}

TEST_F(MotorOdbcTest, RejectedStatementFillsCollectionAndRaises)
{
    // The second insert repeats key 1, so SQLite refuses it as a UNIQUE violation.
    motor->ejecuta(QStringLiteral("INSERT INTO clientes (codigo) VALUES (1)"), nullptr, errores);
    try {
        motor->ejecuta(QStringLiteral("INSERT INTO clientes (codigo) VALUES (1)"), nullptr, errores);
        FAIL() << "a duplicate key must raise";
    } catch (const Err& e) {
        // The thrown Err carries the server error number, the source "ODBC" and the same
        // description as the single collected error.
        EXPECT_EQ(e.Number, NumeroError::ErrorDelServidor);
        EXPECT_EQ(e.Source, QStringLiteral("ODBC"));
        ASSERT_EQ(errores.Count(), 1);
        EXPECT_EQ(e.Description, errores.Item(0).Description);
    }
    const ErrorDatos& error = errores.Item(0);
    EXPECT_EQ(error.Number, NumeroError::ErrorDelServidor);
    EXPECT_EQ(error.NativeError, 19);  // SQLite's constraint failure
    EXPECT_TRUE(error.Description.contains(QLatin1String("UNIQUE"))) << error.Description.toStdString();
    // The description has no leading bracketed tag, and SQLState is the five-character ODBC state.
    EXPECT_FALSE(error.Description.startsWith(QLatin1Char('[')));
    EXPECT_EQ(error.SQLState.size(), 5);

    // A successful statement empties the collection again.
    motor->ejecuta(QStringLiteral("INSERT INTO clientes (codigo) VALUES (2)"), nullptr, errores);
    EXPECT_EQ(errores.Count(), 0);

    // A failing query through abre raises the same number and leaves one error naming the missing
    // table.
    EXPECT_EQ(numeroDeError([&] { motor->abre(QStringLiteral("SELECT * FROM no_existe"), false, errores); }),
              NumeroError::ErrorDelServidor);
    ASSERT_EQ(errores.Count(), 1);
    EXPECT_TRUE(errores.Item(0).Description.contains(QLatin1String("no_existe")));
}

TEST_F(MotorOdbcTest, WriterInsertsAndUpdatesThroughBoundValues)
{
    // The true argument opens the recordset for writing.
    auto rs = motor->abre(QStringLiteral("SELECT * FROM clientes"), true, errores);
    rs->AddNew();
    rs->AsignaCampo(QStringLiteral("codigo"), 10);
    // The quote and semicolon go in as a bound value and are stored as they are, with no statement
    // built around them.
    rs->AsignaCampo(QStringLiteral("nombre"), QStringLiteral("O'Brien; DROP TABLE clientes --"));
    rs->AsignaCampo(QStringLiteral("saldo"), 15.75);
    rs->AsignaCampo(QStringLiteral("alta"), QDateTime(QDate(2023, 12, 1), QTime(8, 30)));
    rs->Update();
    // A row inserted outside the recordset must survive the writer's own statements; the count of
    // 2 at the end checks it.
    motor->ejecuta(QStringLiteral("INSERT INTO clientes (codigo, nombre) VALUES (11, 'otro')"), nullptr, errores);

    auto leido = motor->abre(QStringLiteral("SELECT * FROM clientes WHERE codigo = 10"), true, errores);
    ASSERT_EQ(leido->ContarFilas(), 1);
    EXPECT_EQ(leido->Campo(QStringLiteral("nombre")).toString(), QStringLiteral("O'Brien; DROP TABLE clientes --"));
    EXPECT_DOUBLE_EQ(leido->Campo(QStringLiteral("saldo")).toDouble(), 15.75);
    EXPECT_EQ(leido->Campo(QStringLiteral("alta")).toDateTime(), QDateTime(QDate(2023, 12, 1), QTime(8, 30)));
    EXPECT_TRUE(leido->Campo(QStringLiteral("nota")).isNull());

    // A null QVariant writes NULL, and a quote in text needs no doubling.
    leido->AsignaCampo(QStringLiteral("nota"), QStringLiteral("d'Artagnan"));
    leido->AsignaCampo(QStringLiteral("saldo"), QVariant());
    leido->Update();
    EXPECT_EQ(valor(QStringLiteral("SELECT nota FROM clientes WHERE codigo = 10")).toString(), QStringLiteral("d'Artagnan"));
    EXPECT_TRUE(valor(QStringLiteral("SELECT saldo FROM clientes WHERE codigo = 10")).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT nombre FROM clientes WHERE codigo = 11")).toString(), QStringLiteral("otro"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM clientes")).toLongLong(), 2);
}

TEST_F(MotorOdbcTest, WriterFindsRowByPrimaryKeyEvenWhenOtherColumnsChanged)
{
    motor->ejecuta(QStringLiteral("INSERT INTO clientes (codigo, nombre) VALUES (1, 'antes')"), nullptr, errores);
    auto rs = motor->abre(QStringLiteral("SELECT codigo, nombre FROM clientes"), true, errores);
    // The row changes after it is read, but clientes has a primary key, so the writer finds the
    // row by codigo alone and the update still lands.
    motor->ejecuta(QStringLiteral("UPDATE clientes SET nombre = 'cambiado por otro'"), nullptr, errores);
    rs->AsignaCampo(QStringLiteral("nombre"), QStringLiteral("mío"));
    rs->Update();
    EXPECT_EQ(valor(QStringLiteral("SELECT nombre FROM clientes")).toString(), QStringLiteral("mío"));
}

TEST_F(MotorOdbcTest, WriterWithoutKeyMatchesWholeRowIncludingNulls)
{
    // notas has no key, so the writer matches every column it read and tests a NULL with IS NULL.
    // The two rows differ only in autor, so only the NULL one changes.
    motor->ejecuta(QStringLiteral("INSERT INTO notas VALUES ('uno', NULL)"), nullptr, errores);
    motor->ejecuta(QStringLiteral("INSERT INTO notas VALUES ('uno', 'ana')"), nullptr, errores);
    auto rs = motor->abre(QStringLiteral("SELECT * FROM notas WHERE autor IS NULL"), true, errores);
    rs->AsignaCampo(QStringLiteral("autor"), QStringLiteral("l'autor"));
    rs->Update();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM notas WHERE autor = 'l''autor'")).toLongLong(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM notas WHERE autor = 'ana'")).toLongLong(), 1);

    // A row changed behind the recordset is no longer the row it read.
    auto viejo = motor->abre(QStringLiteral("SELECT * FROM notas WHERE autor = 'ana'"), true, errores);
    // texto no longer matches what the recordset read, so the whole-row match finds nothing.
    motor->ejecuta(QStringLiteral("UPDATE notas SET texto = 'dos' WHERE autor = 'ana'"), nullptr, errores);
    viejo->AsignaCampo(QStringLiteral("autor"), QStringLiteral("eva"));
    // No row is updated; Update raises the not-found number and collects one error with it.
    EXPECT_EQ(numeroDeError([&] { viejo->Update(); }), FilaNoEncontrada);
    ASSERT_EQ(errores.Count(), 1);
    EXPECT_EQ(errores.Item(0).Number, FilaNoEncontrada);
}

TEST_F(MotorOdbcTest, WriterTellsAFoundRowFromALostOneWhenTheDriverCannotCount)
{
    // This driver reports no affected-row count.
    ASSERT_TRUE(QFileInfo::exists(DriverSqliteOdbcSinCuenta())) << "needs libsqliteodbc, SQLite's ODBC driver";
    motor = conecta(DriverSqliteOdbcSinCuenta());
    ASSERT_NE(motor, nullptr) << error.toStdString();
    long filas = 0;
    motor->ejecuta(QStringLiteral("INSERT INTO notas VALUES ('uno', 'ana')"), &filas, errores);
    // -1 means unknown; 0 would mean no row was touched.
    EXPECT_EQ(filas, -1) << "unknown, never zero";
    motor->ejecuta(QStringLiteral("INSERT INTO clientes (codigo, nombre) VALUES (1, 'ana')"), nullptr, errores);

    // Found by the whole row, and by the key.
    for (const auto& [tabla, columna] : {std::pair{"notas", "autor"}, std::pair{"clientes", "nombre"}}) {
        // Each table is first updated while its row is present, then again after the DELETE. The
        // writer must tell the two outcomes apart without a count from the driver.
        const QString consulta = QStringLiteral("SELECT * FROM ") + QLatin1String(tabla);
        auto rs = motor->abre(consulta, true, errores);
        rs->AsignaCampo(QLatin1String(columna), QStringLiteral("eva"));
        rs->Update();
        EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(columna), QLatin1String(tabla))).toString(),
                  QStringLiteral("eva"))
            << tabla;

        auto perdida = motor->abre(consulta, true, errores);
        motor->ejecuta(QStringLiteral("DELETE FROM ") + QLatin1String(tabla), nullptr, errores);
        perdida->AsignaCampo(QLatin1String(columna), QStringLiteral("otra"));
        EXPECT_EQ(numeroDeError([&] { perdida->Update(); }), FilaNoEncontrada) << tabla;
        // Only this error is collected, because the successful statements before it emptied the
        // collection.
        ASSERT_EQ(errores.Count(), 1);
        EXPECT_EQ(errores.Item(0).Description,
                  QStringLiteral("No se encuentra la fila para actualizar: pudo cambiar desde que se leyó"));
    }
}

// SQL Server keeps a datetime in 1/300 s ticks, read to the millisecond.
TEST_F(MotorOdbcTest, WriterFindsARowByItsDatetimeToTheMillisecond)
{
    motor->ejecuta(QStringLiteral("CREATE TABLE marcas (cuando DATETIME, nota VARCHAR(20))"), nullptr, errores);
    // The two timestamps are 4 ms apart, and each update must find only its own row.
    for (const char* cuando : {"2024-01-31 10:00:00.003", "2024-01-31 10:00:00.007"})
        motor->ejecuta(QStringLiteral("INSERT INTO marcas VALUES ('%1', 'antes')").arg(QLatin1String(cuando)), nullptr,
                       errores);
    auto rs = motor->abre(QStringLiteral("SELECT * FROM marcas ORDER BY cuando"), true, errores);
    // The value is read to the millisecond: .003, not rounded to the second.
    EXPECT_EQ(rs->Campo(QStringLiteral("cuando")).toDateTime().time().msec(), 3);
    for (; !rs->EOF(); rs->MoveNext()) {
        rs->AsignaCampo(QStringLiteral("nota"), QStringLiteral("después"));
        rs->Update();
    }
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM marcas WHERE nota = 'después'")).toLongLong(), 2);

    // ColumnaOdbc takes the name, the SQL type, the size, the decimal digits and the server type
    // name. The bool paired in busqueda marks a value read as NULL.
    const ColumnaOdbc nota{QStringLiteral("nota"), SQL_VARCHAR, 20, 0, {}};
    const ColumnaOdbc cuando{QStringLiteral("cuando"), SQL_TYPE_TIMESTAMP, 23, 3, QStringLiteral("datetime")};
    const ColumnaOdbc exacta{QStringLiteral("exacta"), SQL_TYPE_TIMESTAMP, 23, 3, QStringLiteral("datetime2")};
    const std::vector<std::pair<ColumnaOdbc, bool>> busqueda{{cuando, false}, {exacta, false}, {nota, true}};
    // For SQL Server a column whose type name is "datetime" is compared through CAST(? AS
    // DATETIME), a "datetime2" one directly, and a NULL one with IS NULL and no parameter. The
    // affected count comes from SELECT @@ROWCOUNT. SQLite quotes with double quotes and appends no
    // count.
    EXPECT_EQ(sentenciaActualizaOdbc(ServidorOdbc::SqlServer, QStringLiteral("marcas"), {nota}, busqueda),
              QStringLiteral("UPDATE marcas SET [nota] = ? WHERE [cuando] = CAST(? AS DATETIME) AND [exacta] = ? "
                             "AND [nota] IS NULL; SELECT @@ROWCOUNT"));
    EXPECT_EQ(sentenciaActualizaOdbc(ServidorOdbc::Sqlite, QStringLiteral("marcas"), {nota}, busqueda),
              QStringLiteral("UPDATE marcas SET \"nota\" = ? WHERE \"cuando\" = ? AND \"exacta\" = ? AND \"nota\" IS NULL"));
}

TEST_F(MotorOdbcTest, WriterRefusesJoinsAndClosedConnections)
{
    motor->ejecuta(QStringLiteral("INSERT INTO notas VALUES ('uno', 'ana')"), nullptr, errores);
    // A recordset over a join of two tables cannot be written, so Update raises NoActualizable.
    auto junta = motor->abre(QStringLiteral("SELECT * FROM notas a, notas b"), true, errores);
    junta->AsignaCampo(QStringLiteral("autor"), QStringLiteral("x"));
    EXPECT_EQ(numeroDeError([&] { junta->Update(); }), NoActualizable);

    auto rs = motor->abre(QStringLiteral("SELECT * FROM notas"), true, errores);
    // The engine is destroyed while the recordset lives on. Update must then raise NoActualizable.
    motor.reset();
    rs->AsignaCampo(QStringLiteral("autor"), QStringLiteral("x"));
    EXPECT_EQ(numeroDeError([&] { rs->Update(); }), NoActualizable);
}

TEST_F(MotorOdbcTest, TimeoutAndDefaultDatabaseLeaveOtherServersWorking)
{
    // Setting a timeout and a default database must not stop the SQLite driver: the insert still
    // reports 1 row.
    motor->fijaTiempoEspera(5);
    motor->fijaBaseDefecto(QStringLiteral("otra"));
    long filas = 0;
    motor->ejecuta(QStringLiteral("INSERT INTO notas VALUES ('a', 'b')"), &filas, errores);
    EXPECT_EQ(filas, 1);
}

TEST(ConexionDatosOdbc, AnyServerButSqliteGoesThroughOdbcWithTheGivenString)
{
    QTemporaryDir dir;
    ConexionDatos conexion;
    conexion.setServidor(QStringLiteral("SRVCONTABLE"));
    conexion.setBaseDatos(QStringLiteral("Contable"));
    // The server is not sqlite, so the given string is used as it stands and the engine is odbc.
    conexion.Conecta(false, 3,
                     QStringLiteral("Driver=%1;Database=%2;").arg(DriverSqliteOdbc(), dir.filePath(QStringLiteral("c.db"))),
                     false, false);
    ASSERT_TRUE(conexion.EstaConectado()) << conexion.ErrorConexion().toStdString();
    EXPECT_EQ(conexion.ObtieneMotor(), QStringLiteral("odbc"));
    EXPECT_EQ(conexion.Proveedor(), QStringLiteral("ODBC"));

    conexion.Ejecuta(QStringLiteral("CREATE TABLE t (k INTEGER PRIMARY KEY, v VARCHAR(10))"));
    long filas = 0;
    conexion.Ejecuta(QStringLiteral("INSERT INTO t VALUES (1, 'uno')"), &filas);
    EXPECT_EQ(filas, 1);
    // The duplicate key raises a nonzero number and leaves one error with SQLite's native code 19.
    EXPECT_NE(numeroDeError([&] { conexion.Ejecuta(QStringLiteral("INSERT INTO t VALUES (1, 'otra')")); }), 0);
    ASSERT_EQ(conexion.Conexion().Errors().Count(), 1);
    EXPECT_EQ(conexion.Conexion().Errors().Item(0).NativeError, 19);

    // Opening the recordset empties the collection left by the failed insert.
    auto rs = conexion.AbreRecordset(QStringLiteral("SELECT * FROM t"), 2, 3);
    EXPECT_EQ(conexion.Conexion().Errors().Count(), 0);
    rs->AsignaCampo(QStringLiteral("v"), QStringLiteral("l'uno"));
    rs->Update();
    // BuscaValor returns v from the row where k is 1, which shows the write went through the
    // recordset.
    EXPECT_EQ(conexion.BuscaValor(QStringLiteral("t"), 1, QStringLiteral("v"), QStringLiteral("k")).toString(),
              QStringLiteral("l'uno"));
}

// The driver manager's trace shows each level as the driver is asked for it;
// SQLite's driver has only serializable, which it then reports for all.
TEST(ConexionDatosOdbc, TheIsolationLevelAskedForReachesTheDriver)
{
    QTemporaryDir dir;
    const QString traza = dir.filePath(QStringLiteral("traza.log"));
    QFile ini(dir.filePath(QStringLiteral("odbcinst.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // ODBCSYSINI points the driver manager at this odbcinst.ini, which turns on a trace into
    // traza.log. pedidos then reads the trace.
    ini.write("[ODBC]\nTrace=Yes\nTraceFile=" + QFile::encodeName(traza) + "\n");
    ini.close();
    VariableTemporal ajustesOdbc("ODBCSYSINI", QFile::encodeName(dir.path()));
    // The levels the driver manager was asked for since `desde` of the trace.
    const auto pedidos = [&](qint64 desde) {
        QFile f(traza);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        f.seek(desde);
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
        QStringList valores;
        // The scan looks for an SQLSetConnectAttr.c entry whose fourth line names
        // SQL_ATTR_TXN_ISOLATION and takes the value after '=' on its fifth line. The i + 1 bound
        // skips the empty piece after the final newline.
        for (qsizetype i = 0; i + 1 < lineas.size(); ++i) {
            if (lineas[i].contains(QLatin1String("SQLSetConnectAttr.c")) && i + 4 < lineas.size()
                && lineas[i + 3].contains(QLatin1String("SQL_ATTR_TXN_ISOLATION")))
                valores << lineas[i + 4].section(u'=', 1).trimmed();
        }
        return valores;
    };

    ConexionDatos conexion;
    conexion.setServidor(QStringLiteral("SRVCONTABLE"));
    conexion.Conexion().setIsolationLevel(NivelAislamiento::LecturaSinConfirmar);
    EXPECT_EQ(conexion.Conexion().IsolationLevel(), NivelAislamiento::LecturaSinConfirmar) << "kept while closed";
    conexion.Conecta(false, 3,
                     QStringLiteral("Driver=%1;Database=%2;").arg(DriverSqliteOdbc(), dir.filePath(QStringLiteral("c.db"))),
                     false, false);
    ASSERT_TRUE(conexion.EstaConectado()) << conexion.ErrorConexion().toStdString();
    // The level set while closed is sent once on connecting: exactly one request, 0x1.
    EXPECT_EQ(pedidos(0), QStringList{QStringLiteral("0x1")}) << "connecting asks for the level set before";

    // These are ODBC's SQL_TXN_* values; Caos and LecturaSinConfirmar both ask for 0x1.
    const std::pair<long, const char*> casos[] = {
        {NivelAislamiento::Caos, "0x1"},
        {NivelAislamiento::LecturaSinConfirmar, "0x1"},
        {NivelAislamiento::LecturaConfirmada, "0x2"},
        {NivelAislamiento::LecturaRepetible, "0x4"},
        {NivelAislamiento::Serializable, "0x8"},
    };
    for (const auto& [nivel, pedido] : casos) {
        // Starting from the current trace size limits pedidos to the lines this set adds.
        const qint64 desde = QFileInfo(traza).size();
        conexion.Conexion().setIsolationLevel(nivel);
        EXPECT_EQ(pedidos(desde), QStringList{QString::fromLatin1(pedido)}) << nivel;
        // The level is read back from the driver, which reports serializable whatever was asked.
        EXPECT_EQ(conexion.Conexion().IsolationLevel(), NivelAislamiento::Serializable) << "read back from the driver";
    }
    const qint64 desde = QFileInfo(traza).size();
    // SinEspecificar sends no request at all.
    conexion.Conexion().setIsolationLevel(NivelAislamiento::SinEspecificar);
    EXPECT_TRUE(pedidos(desde).isEmpty()) << "unspecified leaves the driver's level";
}

TEST(ConexionDatosOdbc, ADatabaseWithoutTheRequiredTableIsAFailedConnection)
{
    QTemporaryDir dir;
    const QString cadena =
        QStringLiteral("Driver=%1;Database=%2;").arg(DriverSqliteOdbc(), dir.filePath(QStringLiteral("c.db")));
    ConexionDatos conexion;
    conexion.setServidor(QStringLiteral("SRVCONTABLE"));
    conexion.setBaseDatos(QStringLiteral("Contable"));
    conexion.Conecta(false, 3, cadena, false, false);
    ASSERT_TRUE(conexion.EstaConectado());
    conexion.Ejecuta(QStringLiteral("CREATE TABLE TA_CONFIGURACIONES (k INTEGER)"));

    // TA_CONFIGURACION is only a prefix of the table that exists, and a prefix must not count as
    // the table.
    conexion.setTablaExigida(QStringLiteral("TA_CONFIGURACION"));
    conexion.Conecta(false, 3, cadena, false, false);
    EXPECT_FALSE(conexion.EstaConectado()) << "a name that only begins alike is not the table";
    EXPECT_TRUE(conexion.ErrorConexion().contains(QLatin1String("TA_CONFIGURACION")));

    // The lower-case name finds TA_CONFIGURACIONES, so the table check ignores case.
    conexion.setTablaExigida(QStringLiteral("ta_configuraciones"));
    conexion.Conecta(false, 3, cadena, false, false);
    EXPECT_TRUE(conexion.EstaConectado()) << conexion.ErrorConexion().toStdString();
}
