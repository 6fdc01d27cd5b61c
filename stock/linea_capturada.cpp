/*
 * Looks up one work line in a single query that takes the company from the capture's header row,
 * and returns copies that outlive the recordset.
 */
#include "stock/linea_capturada.h"

#include <vector>

#include "platform/data/recordset.h"

namespace teskal::stock {

std::optional<LineaCapturada> leerLineaCapturada(data::Connection& conexion, long long tmpId,
                                                 long long idDet) {
  const std::vector<data::Value> linea{tmpId, idDet};
  data::Recordset rs;
  // A line without a header row reads as gone, while one whose product is not in the master still
  // comes back, with an empty name.
  rs.open(conexion,
          "SELECT d.tmp_cod, d.tmp_cantidad, IFNULL(p.art_nombre, '') AS nombre "
          "FROM tmp_detalle_inv d JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id "
          "LEFT JOIN mae_productos p ON p.empresa = c.tmp_empresa "
          "AND p.art_codigo = d.tmp_cod WHERE d.tmp_id = ? AND d.tmp_id_det = ?",
          linea);
  if (rs.eof()) return std::nullopt;
  return LineaCapturada{rs["tmp_cod"].str(), rs["nombre"].str(),
                        rs["tmp_cantidad"].decimal().abs()};
}

}  // namespace teskal::stock
