/*
 * Moves the captured serials or lots from the capture table to the rows of one document line,
 * replacing what that line held. The flag serie picks the pair of tables; both branches delete,
 * copy and clear in the same order.
 */
#include "stock/lotes_series/linea_capturada.h"

#include "platform/data/unit_of_work.h"

namespace teskal::stock {

void tomarCaptura(data::Connection& conexion, long long tmpId, long long idDet, bool serie,
                  const std::string& clave) {
  data::runUnitOfWork(conexion, [&](data::Transaction&) {
    if (serie) {
      // Without this delete, capturing the same line twice would add to its rows instead of
      // replacing them.
      conexion.execute("DELETE FROM tmp_detalle_ser WHERE tmp_id = ? AND tmp_id_det = ?",
                       {tmpId, idDet});
      conexion.execute(
          "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie, tmp_marca, tmp_motor, "
          "tmp_chasis, tmp_color, tmp_anof, tmp_anom) SELECT ?, ?, tmp_serie, tmp_marca, "
          "tmp_motor, tmp_chasis, tmp_color, tmp_anof, tmp_anom FROM tmp_captura_ser WHERE "
          "tmp_tabla = ? ORDER BY tmp_id",
          {tmpId, idDet, clave});
      // Must follow the copy, which reads these rows.
      conexion.execute("DELETE FROM tmp_captura_ser WHERE tmp_tabla = ?", {clave});
      // Leaves only the lambda, so the unit of work still completes normally.
      return;
    }
    conexion.execute("DELETE FROM tmp_detalle_lot WHERE tmp_id = ? AND tmp_id_det = ?",
                     {tmpId, idDet});
    conexion.execute(
        "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_fecprod, tmp_fecven, "
        "tmp_cantidad) SELECT ?, ?, tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad FROM "
        "tmp_captura_lot WHERE tmp_tabla = ? ORDER BY tmp_id",
        {tmpId, idDet, clave});
    conexion.execute("DELETE FROM tmp_captura_lot WHERE tmp_tabla = ?", {clave});
  });
}

}  // namespace teskal::stock
