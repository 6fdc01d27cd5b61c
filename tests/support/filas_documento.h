#pragma once
// Rows of an inventory document in every table the document kernel names
// (common/documento_inventario.h), for the desks' delete tests: each planted
// with its other columns at their defaults, then counted.
#include <string>
#include <vector>

#include "common/documento_inventario.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::testing {

inline std::string tablaHija(const common::TablaHija& t, int anio) {
  return data::substituteYear(t.tabla, anio);
}

inline void sembrarFilasHijas(data::Connection& root, int anio, long long cabId) {
  root.execute("SET SESSION sql_mode = ''");
  for (const common::TablaHija& t : common::kTablasHijas)
    if (t.llave == common::Llave::AnioCabId)
      root.execute("INSERT INTO " + tablaHija(t, anio) + " (cab_ano, cab_id) VALUES (?, ?)",
                   {static_cast<long long>(anio), cabId});
    else
      root.execute("INSERT INTO " + tablaHija(t, anio) + " (cab_id) VALUES (?)", {cabId});
  root.execute("SET SESSION sql_mode = DEFAULT");
}

// The tables still holding rows of the document.
inline std::vector<std::string> tablasConFilas(data::Connection& root, int anio, long long cabId) {
  std::vector<std::string> r;
  for (const common::TablaHija& t : common::kTablasHijas) {
    const std::string tabla = tablaHija(t, anio);
    data::Recordset rs =
        t.llave == common::Llave::AnioCabId
            ? data::Recordset(root,
                              "SELECT COUNT(*) FROM " + tabla + " WHERE cab_ano = ? AND cab_id = ?",
                              {static_cast<long long>(anio), cabId})
            : data::Recordset(root, "SELECT COUNT(*) FROM " + tabla + " WHERE cab_id = ?", {cabId});
    if (rs.field(std::size_t{0}).int64() > 0) r.push_back(t.tabla);
  }
  return r;
}

}  // namespace teskal::testing
