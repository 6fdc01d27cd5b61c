#pragma once
// The vouchers of a year's tables as the routines that write them on the
// server leave them: each one's type and number, origin word, origin id,
// state and whether its lines balance, for the tests of those routines (the
// only voucher writers besides the voucher kernel).
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::testing {

// "type number|origin|origin id|state|balanced (1 or 0)" for each voucher of
// company `empresa`, in id order.
inline std::vector<std::string> comprobantesDelAno(data::Connection& conn, int anio,
                                                   long long empresa) {
  std::vector<std::string> r;
  data::Recordset rs(
      conn,
      "SELECT CONCAT(c.mov_tipo, ' ', c.mov_num, '|', c.mov_origen, '|', c.mov_origen_id, '|', "
      "c.mov_estado, '|', (SELECT IFNULL(SUM(d.lmov_debito), 0) = IFNULL(SUM(d.lmov_credito), 0) "
      "FROM " +
          data::yearTable("movctb_det_", anio) + " d WHERE d.mov_id = c.id)) FROM " +
          data::yearTable("movctb_cab_", anio) + " c WHERE c.empresa = ? ORDER BY c.id",
      {empresa});
  for (; !rs.eof(); rs.moveNext()) r.push_back(rs.field(std::size_t{0}).str());
  return r;
}

}  // namespace teskal::testing
