#include "stock/escritorio/frmkit_saldos.h"

#include <algorithm>

#include "common/comprobante/tablas_anio.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::stock {

std::string fechaKit(std::string fecha) {
  std::replace(fecha.begin(), fecha.end(), '-', '/');
  return fecha.substr(0, 10);
}

std::vector<SaldoLote> saldosLotes(data::Connection& conn, int anio, long long empresa,
                                   long long bodega, const std::string& componente,
                                   const std::string* lote) {
  // Lots leaving on issues are stored with the quantity's magnitude: the
  // line's sign tells them apart. The lines count as every stock reading
  // counts them: documents in force, a delivery note taken into an invoice
  // among them, but not the invoice's lines of what the note took out.
  std::string sql =
      "SELECT x.lote, x.vence, x.saldo, IFNULL(k.cankit, 0) AS cankit FROM (SELECT "
      "IFNULL(l.lot_lote, '') AS lote, IFNULL(l.lot_fecven, '9999-12-31') AS vence, "
      "IFNULL(SUM(CASE WHEN d.det_cantidad < 0 THEN -l.lot_cantidad ELSE l.lot_cantidad END), 0) "
      "AS saldo FROM movinv_det_YYYY d JOIN movinv_cab_YYYY c ON c.cab_id = d.cab_id "
      "JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip "
      "LEFT OUTER JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id "
      "WHERE c.empresa = ? AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND "
      "d.det_de_remision = 0 AND (t.com_inv = 1 OR t.com_rem = 1 OR t.com_fac = 1 OR "
      "t.com_not = 1) AND d.det_bod = ? AND d.det_inv = 1 AND d.det_cod = ? ";
  if (lote) sql += "AND IFNULL(l.lot_lote, '') = ? ";
  sql +=
      "GROUP BY l.lot_lote, l.lot_fecven) x LEFT OUTER JOIN (SELECT lote, SUM(cantidad) AS "
      "cankit FROM movinv_kit WHERE empresa = ? AND bod = ? AND prod = ? GROUP BY lote) k "
      "ON k.lote = x.lote ORDER BY x.lote, x.vence";
  std::vector<data::Value> valores{empresa, bodega, componente};
  if (lote) valores.emplace_back(*lote);
  valores.insert(valores.end(), {empresa, bodega, componente});
  std::vector<SaldoLote> saldos;
  try {
    data::Recordset rs;
    rs.open(conn, data::substituteYear(sql, anio), valores);
    for (; !rs.eof(); rs.moveNext())
      saldos.push_back({rs["lote"].str(), fechaKit(rs["vence"].str()), rs["saldo"].decimal(),
                        rs["cankit"].decimal()});
  } catch (const data::DbError& e) {
    if (!common::faltaTablaDelAno(e, anio, {"movinv_det_", "movinv_cab_", "movinv_lot_"})) throw;
  }
  return saldos;
}

}  // namespace teskal::stock
