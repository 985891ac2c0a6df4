#pragma once

#include <QString>

// SQLite's ODBC driver stands in for the server in tests: real driver
// manager, real driver, real database file. Its library path, else the name
// the driver manager may know it by.
QString DriverSqliteOdbc();
// The same driver, except that it cannot tell how many rows a statement
// touched (SQLRowCount answers -1), as FreeTDS under SET NOCOUNT ON.
QString DriverSqliteOdbcSinCuenta();

// FreeTDS, the suite's driver for SQL Server, for tests against loopback
// stand-ins: its library path, else empty (package tdsodbc).
QString DriverFreeTds();
