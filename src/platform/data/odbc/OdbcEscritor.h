#pragma once

#include "platform/data/Recordset.h"
#include "platform/data/odbc/OdbcFilas.h"

#include <memory>
#include <utility>
#include <vector>

// The server as the writer's texts depend on it.
enum class ServidorOdbc {
    // [name]; the UPDATE's batch asks @@ROWCOUNT; a datetime column is
    // searched in its own 1/300 s ticks.
    SqlServer,
    // "name"; when the driver cannot count, changes() tells.
    Sqlite,
    // "name"; only the driver's count.
    Otro,
};

// The writer of an updatable recordset read from `tabla`: a new row becomes
// INSERT INTO tabla (...) VALUES (?, ...), an edited row UPDATE tabla SET
// c = ?, ... WHERE the row as it was read (its primary key when the recordset
// holds it whole, else every column that can be compared). Values are always
// bound, never written into the text. An UPDATE that touches no row, or more
// than one, or of which the server cannot tell how many it touched, is
// refused. The server's errors go to `errores`, which must live as long as
// the connection; a writer whose connection has closed raises without
// touching it.
Recordset::Escritor escritorOdbc(std::weak_ptr<EnlaceOdbc> enlace, const QString& tabla,
                                 std::vector<ColumnaOdbc> columnas, ServidorOdbc servidor, ErroresDatos* errores);

// The UPDATE's text: `asignadas` take "?" in order, then the search's columns,
// each paired with whether the row read held NULL there (IS NULL, no "?").
QString sentenciaActualizaOdbc(ServidorOdbc servidor, const QString& tabla, const std::vector<ColumnaOdbc>& asignadas,
                               const std::vector<std::pair<ColumnaOdbc, bool>>& busqueda);
