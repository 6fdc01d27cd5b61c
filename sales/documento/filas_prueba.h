#pragma once
// What a save stored, for the writers' tests that hold it to the rows an
// earlier writer stored: the document's header, its rows in every child
// table the schema has, and the vouchers posted with its id with their
// lines and detail rows. Each row is "table: column=value ..." with only the
// columns that differ from the column's default, sorted, so that a column
// left at its default and one written with another value tell apart; the
// columns that change from one run to the next (row ids and the ids naming
// other rows, time stamps, the time of day) are left out.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "tests/support/filas_documento.h"

namespace teskal::sales::testing {

// The rows of `tabla` that `donde` (with its values) selects.
inline void filasDeTabla(data::Connection& root, const std::string& tabla, const std::string& donde,
                         const std::vector<data::Value>& valores, std::vector<std::string>& r) {
  std::vector<std::string> nombres;
  std::string columnas;
  {
    data::Recordset rs(root,
                       "SELECT COLUMN_NAME, DATA_TYPE, EXTRA, COLUMN_DEFAULT IS NULL AND "
                       "IS_NULLABLE = 'NO' AS sin_defecto FROM information_schema.COLUMNS WHERE "
                       "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION",
                       {tabla});
    for (; !rs.eof(); rs.moveNext()) {
      const std::string c = rs["COLUMN_NAME"].str();
      const std::string tipo = rs["DATA_TYPE"].str();
      if (c == "id" || (c.size() > 3 && c.compare(c.size() - 3, 3, "_id") == 0) ||
          rs["EXTRA"].str().find("auto_increment") != std::string::npos || tipo == "datetime" ||
          tipo == "timestamp" || tipo == "time")
        continue;
      const std::string valor = "IFNULL(CONCAT('=', `" + c + "`), ' NULL')";
      columnas += std::string(columnas.empty() ? "" : ", ") +
                  (rs["sin_defecto"].int64()
                       ? valor
                       : "IF(`" + c + "` <=> DEFAULT(`" + c + "`), NULL, " + valor + ")");
      nombres.push_back(c);
    }
  }
  data::Recordset rs;
  rs.open(root, "SELECT " + columnas + " FROM " + tabla + " WHERE " + donde,
          std::span<const data::Value>(valores));
  for (; !rs.eof(); rs.moveNext()) {
    std::string fila = tabla + ":";
    for (std::size_t i = 0; i < nombres.size(); ++i)
      if (!rs.field(i).isNull()) fila += " " + nombres[i] + rs.field(i).str();
    r.push_back(std::move(fila));
  }
}

// `usuario`, the session's account (a name of the test's process), shows as
// "<usuario>".
inline std::vector<std::string> filasGuardadas(data::Connection& root, int anio, long long cabId,
                                               const std::string& usuario) {
  std::vector<std::string> r;
  const long long a = anio;
  filasDeTabla(root, data::yearTable("movinv_cab_", anio), "cab_id = ?", {cabId}, r);
  for (const std::string& t : teskal::testing::tablasHijasDelEsquema(root, anio)) {
    data::Recordset cols(root,
                         "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                         "DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = 'cab_ano'",
                         {t});
    if (cols.field(std::size_t{0}).int64() > 0)
      filasDeTabla(root, t, "cab_ano = ? AND cab_id = ?", {a, cabId}, r);
    else
      filasDeTabla(root, t, "cab_id = ?", {cabId}, r);
  }
  const std::string ctb = data::yearTable("movctb_cab_", anio);
  filasDeTabla(root, ctb, "mov_origen_id = ?", {cabId}, r);
  for (const char* t : {"movctb_det_", "movctb_doc_", "movctb_bas_", "movctb_bco_"})
    filasDeTabla(root, data::yearTable(t, anio),
                 "mov_id IN (SELECT id FROM " + ctb + " WHERE mov_origen_id = ?)", {cabId}, r);
  for (std::string& f : r)
    for (auto i = f.find(usuario); !usuario.empty() && i != std::string::npos;
         i = f.find(usuario, i))
      f.replace(i, usuario.size(), "<usuario>");
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace teskal::sales::testing
