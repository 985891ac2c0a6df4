#include <sql.h>

// Linked over SQLite's ODBC driver, which answers every other call: a driver
// that cannot tell how many rows a statement touched, as FreeTDS under
// SET NOCOUNT ON.
extern "C" SQLRETURN SQL_API SQLRowCount(SQLHSTMT, SQLLEN* filas)
{
    if (filas)
        *filas = -1;
    return SQL_SUCCESS;
}
