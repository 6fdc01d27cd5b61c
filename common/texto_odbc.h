#pragma once
// The connection text of an outside database reached through ODBC: each value
// in braces (a "}" doubled), so no value can add a keyword of its own.
//
//   common::textoOdbc({"FreeTDS", "sql.example", "1433", "ot", "ana", clave})
//   // DRIVER={FreeTDS};SERVER={sql.example};PORT={1433};DATABASE={ot};UID={ana};PWD={...};
#include <string>
#include <string_view>

namespace teskal::common {

struct ConexionOdbc {
  std::string driver, servidor, puerto, db, usuario, clave;
};

// An empty port leaves PORT out; `extra` (the driver's own keywords, written
// by the program) follows as it is. Throws data::DbError for a value holding
// a NUL character.
std::string textoOdbc(const ConexionOdbc& c, std::string_view extra = {});

}  // namespace teskal::common
