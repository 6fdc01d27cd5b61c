#pragma once
// The texts of an outside database reached through ODBC: the connection text,
// each value in braces (a "}" doubled), so no value can add a keyword of its
// own; and the error a call leaves, without the password.
//
//   common::textoOdbc({"FreeTDS", "sql.example", "1433", "ot", "ana", clave})
//   // DRIVER={FreeTDS};SERVER={sql.example};PORT={1433};DATABASE={ot};UID={ana};PWD={...};
//   if (!SQL_SUCCEEDED(SQLExecute(stmt)))
//     throw common::errorOdbc(SQL_HANDLE_STMT, stmt, clave, "Error de la conexión externa");
#include <string>
#include <string_view>

#include "platform/data/db_error.h"

namespace teskal::common {

struct ConexionOdbc {
  std::string driver, servidor, puerto, db, usuario, clave;
};

// The order of the attributes: the database before the user (DRIVER,
// SERVER, PORT, DATABASE, UID, PWD) or after the password (DRIVER, SERVER,
// PORT, UID, PWD, DATABASE), as each caller's form builds its text.
enum class OrdenOdbc { BaseAntes, BaseAlFinal };

// A driver in its braces ("{SQL Server}") is taken without them. An empty
// port leaves PORT out; `extra` (the driver's own keywords, written
// by the program) follows as it is. Throws data::DbError for a value holding
// a NUL character.
std::string textoOdbc(const ConexionOdbc& c, std::string_view extra = {},
                      OrdenOdbc orden = OrdenOdbc::BaseAntes);

// The error an ODBC call left on its handle (`tipo` and `handle`: its
// SQLSMALLINT kind and SQLHANDLE), as the program reports it: the driver's
// first diagnostic with its SQLSTATE and native code, `sinDiagnostico` (state
// HY000) when there is none. The session's password never shows, should a
// driver echo it.
data::DbError errorOdbc(short tipo, void* handle, const std::string& clave,
                        const std::string& sinDiagnostico);

}  // namespace teskal::common
