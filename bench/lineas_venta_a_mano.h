#pragma once
// The baseline of the sale document saves (invoice, delivery note): a
// document's stock lines, their sale values and their VAT written by hand,
// one multi-row INSERT per table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/value.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::bench {

// The lines of header `cab` in the year tables ending in `a`.
inline void lineasVentaAMano(data::Connection& c, const std::string& a, std::uint64_t cab,
                             const std::vector<sales::grabar::Linea>& lineas) {
  std::vector<data::Value> det, ven, imp;
  for (const auto& l : lineas)
    for (data::Value v : {data::Value(cab), data::Value(l.cod), data::Value(l.bod),
                          data::Value(-l.cantidad), data::Value(l.cosuni), data::Value(-l.total),
                          data::Value(l.codiva), data::Value(l.poriva), data::Value(l.inv)})
      det.push_back(std::move(v));
  c.insertRows("movinv_det_" + a,
               {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_cosuni", "det_total",
                "det_codiva", "det_poriva", "det_inv"},
               det);
  const auto primero = c.lastIdentity();
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const auto& l = lineas[i];
    for (data::Value v : {data::Value(cab), data::Value(primero + i), data::Value(l.cod),
                          data::Value(l.cantidad), data::Value(l.valoru), data::Value(l.valort),
                          data::Value(l.baseimp), data::Value(Decimal(38))})
      ven.push_back(std::move(v));
    for (data::Value v :
         {data::Value(cab), data::Value(primero + i), data::Value("IVA"), data::Value("19"),
          data::Value(19), data::Value(l.baseimp), data::Value(Decimal(38))})
      imp.push_back(std::move(v));
  }
  c.insertRows("movinv_ven_" + a,
               {"cab_id", "det_id", "ven_cod", "ven_cantidad", "ven_valuni", "ven_total",
                "ven_baseimp", "ven_iva_val"},
               ven);
  c.insertRows(
      "movinv_imp_" + a,
      {"cab_id", "det_id", "imp_tipotot", "imp_codimp", "imp_porimp", "imp_baseimp", "imp_valor"},
      imp);
}

}  // namespace teskal::bench
