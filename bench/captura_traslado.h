#pragma once
// The work rows of the transfer benches (issue, receipt): `lineas` lines of
// products P0, P1... of 2 units at 500 in warehouse `bodega` under the
// capture header `id`, every tenth with its lot L-1.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/value.h"

namespace teskal::bench {

inline void lineasConLotes(data::Connection& c, std::int64_t id, int bodega, int lineas) {
  std::vector<data::Value> v;
  for (int i = 0; i < lineas; ++i)
    for (data::Value x : {data::Value(id), data::Value(std::string("P").append(std::to_string(i))),
                          data::Value(bodega), data::Value(2), data::Value("500"),
                          data::Value("1000"), data::Value(1), data::Value(i % 10 == 5 ? 1 : 0)})
      v.push_back(std::move(x));
  c.insertRows("tmp_detalle_inv",
               {"tmp_id", "tmp_cod", "tmp_bod", "tmp_cantidad", "tmp_cosuni", "tmp_total",
                "tmp_inv", "tmp_lot"},
               v);
  c.execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_cantidad) SELECT tmp_id, "
      "tmp_id_det, 'L-1', 2 FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_lot = 1",
      {id});
}

}  // namespace teskal::bench
