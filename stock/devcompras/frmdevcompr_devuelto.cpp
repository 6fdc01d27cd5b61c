// What the earlier returns against one purchase invoice already sent back,
// so a return never sends back more than the invoice brought in.
#include <algorithm>
#include <string>

#include "common/comprobante/tablas_anio.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/grid.h"
#include "stock/devcompras/frmdevcompr.h"

namespace teskal::stock {

ClaveDevuelta claveDeFila(const forms::Grid& g, int fila) {
  return {common::recortar(g.textMatrix(fila, 1)),
          static_cast<int>(g.value(fila, 7).abs().toInt64() % 10000),
          common::recortar(g.textMatrix(fila, 12)), common::recortar(g.textMatrix(fila, 18))};
}

// A serial's row repeats its line's whole quantity, but the serial is one unit.
Decimal facturadaDeFila(const forms::Grid& g, int fila) {
  const Decimal facturada = g.value(fila, 5).truncate(3);
  if (common::recortar(g.textMatrix(fila, 18)).empty()) return facturada;
  return std::min(facturada, Decimal(1));
}

// The returns are those of the supplier under a return type, not voided, whose
// control document is the invoice's supplier document; they are stored in the
// invoice's year or the next one, as the invoice list offers it in both.
std::map<ClaveDevuelta, Decimal> devueltoDeFactura(data::Connection& conn, std::uint32_t empresa,
                                                   std::uint64_t nit, const std::string& tipo,
                                                   const std::string& numero, int anoFactura) {
  std::map<ClaveDevuelta, Decimal> devuelto;
  for (int a : {anoFactura, anoFactura + 1}) {
    try {
      data::Recordset rs(
          conn,
          data::substituteYear(
              "SELECT d.det_cod, d.det_bod, IFNULL(l.lot_lote, '') AS lote, "
              "IFNULL(s.ser_serie, '') AS serie, SUM(-d.det_cantidad) AS cantidad "
              "FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id "
              "JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip "
              "LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id "
              "LEFT JOIN movinv_ser_YYYY s ON s.cab_id = d.cab_id AND s.det_id = d.det_id "
              "WHERE c.empresa = ? AND c.cab_nit = ? AND m.com_notp = 1 AND "
              "c.cab_estado <> 'Anulado' AND c.cab_ctrl_doc = ? AND c.cab_ctrl_num = ? "
              "GROUP BY d.det_cod, d.det_bod, lote, serie",
              a),
          {empresa, nit, tipo, numero});
      for (; !rs.eof(); rs.moveNext())
        devuelto[{common::recortar(rs["det_cod"].str()), static_cast<int>(rs["det_bod"].int64()),
                  common::recortar(rs["lote"].str()), common::recortar(rs["serie"].str())}] +=
            rs["cantidad"].decimal();
    } catch (const data::DbError& e) {
      if (!common::faltaTablaDelAno(e, a,
                                    {"movinv_cab_", "movinv_det_", "movinv_lot_", "movinv_ser_"}))
        throw;
    }
  }
  return devuelto;
}

}  // namespace teskal::stock
