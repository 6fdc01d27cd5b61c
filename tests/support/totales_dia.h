#pragma once
// The year's totals by day against a recount of its lines: the number of
// (company, account, date, type) keys whose kept sums or line count differ.
// 0 when every writer kept them exact.
#include <string>

namespace teskal::testing {

inline std::string totalesDiaDescuadrados(const std::string& anio) {
  return "SELECT COUNT(*) FROM (SELECT empresa, cuenta, fecha, mov_tipo FROM ("
         "SELECT empresa, cuenta, fecha, mov_tipo, debito, credito, lineas FROM movctb_totdia_" +
         anio +
         " UNION ALL SELECT c.empresa, d.lmov_cta, c.mov_fec, c.mov_tipo, -d.lmov_debito, "
         "-d.lmov_credito, -1 FROM movctb_cab_" +
         anio + " c JOIN movctb_det_" + anio +
         " d ON d.mov_id = c.id WHERE c.mov_estado = 'Activo') t "
         "GROUP BY empresa, cuenta, fecha, mov_tipo "
         "HAVING SUM(debito) <> 0 OR SUM(credito) <> 0 OR SUM(lineas) <> 0) x";
}

}  // namespace teskal::testing
