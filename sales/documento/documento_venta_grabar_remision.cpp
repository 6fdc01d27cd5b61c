// The lines of a sales document that bill goods a delivery note already
// took out of the warehouse. The stock is what left and did not come back:
// the note's line counts it, whether the note is open, returned or invoiced,
// so the invoice's line of the same goods moves no stock.
#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "common/comprobante/tablas_anio.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "sales/documento/documento_venta_grabar.h"

namespace teskal::sales::grabar {

std::vector<bool> lineasDeRemision(data::Connection& conn, const DestinoLineas& d,
                                   const std::vector<Linea>& lineas) {
  std::vector<bool> marcas(lineas.size(), false);
  if (lineas.empty()) return marcas;
  std::set<long long> cargadas;
  std::set<std::pair<std::string, int>> deGrupo;
  for (const int a : {d.ano - 1, d.ano}) {
    if (!common::hayTablas(conn, a, {"movinv_cab_", "movinv_det_"})) continue;
    const std::string cab = data::yearTable("movinv_cab_", a);
    {
      data::Recordset rs(conn,
                         "SELECT t.tmp_id_det FROM tmp_detalle_inv t JOIN " + cab +
                             " c ON c.cab_id = t.tmp_leg_cab_id JOIN mae_comprobantes m ON "
                             "m.empresa = c.empresa AND m.com_cod = c.cab_tip WHERE t.tmp_id = ? "
                             "AND t.tmp_leg_ano = ? AND t.tmp_leg_det_id <> 0 AND c.empresa = ? "
                             "AND m.com_rem = 1",
                         {d.tmpId, a, d.empresa});
      for (; !rs.eof(); rs.moveNext()) cargadas.insert(rs[0].int64());
    }
    const std::vector<std::uint32_t>& ids = a == d.ano ? d.grupo : d.grupoAnterior;
    if (ids.empty()) continue;
    std::vector<data::Value> p{d.empresa};
    std::string marcasIn;
    for (const std::uint32_t id : ids) {
      p.emplace_back(id);
      marcasIn += marcasIn.empty() ? "?" : ", ?";
    }
    data::Recordset rs;
    rs.open(conn,
            "SELECT DISTINCT dt.det_cod, dt.det_bod FROM " + data::yearTable("movinv_det_", a) +
                " dt JOIN " + cab +
                " c ON c.cab_id = dt.cab_id JOIN mae_comprobantes m ON m.empresa = c.empresa AND "
                "m.com_cod = c.cab_tip AND m.com_rem = 1 WHERE c.empresa = ? AND c.cab_id IN (" +
                marcasIn + ")",
            std::span<const data::Value>(p));
    for (; !rs.eof(); rs.moveNext())
      deGrupo.emplace(rs["det_cod"].str(), static_cast<int>(rs["det_bod"].int64()));
  }
  for (std::size_t i = 0; i < lineas.size(); ++i)
    marcas[i] =
        cargadas.count(lineas[i].idTmp) != 0 || deGrupo.count({lineas[i].cod, lineas[i].bod}) != 0;
  return marcas;
}

}  // namespace teskal::sales::grabar
