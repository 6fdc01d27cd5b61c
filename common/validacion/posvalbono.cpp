/*
 * Looks up a voucher by company and number over a connection opened for the call, and fills the
 * caller's record from the row found.
 */
#include "common/validacion/posvalbono.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace teskal::common {

void POSVALBONO(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                LK_VALBONO_T& bono) {
  data::Connection conn(conexion.trimmed());
  // If several rows match, the one with the lowest id is taken; a null date arrives as an empty
  // text.
  data::Recordset rs(conn,
                     "SELECT bono_caja, bono_tfac, bono_nfac, "
                     "IFNULL(DATE_FORMAT(bono_ffac, '%Y/%m/%d'), '') AS bono_ffac "
                     "FROM pos_bonos WHERE empresa = ? AND bono_num = ? ORDER BY id LIMIT 1",
                     {static_cast<long long>(empresa.value()), bono.numero.trimmed()});
  // Without a row the record is left untouched, `hallado` included, so the caller must set that
  // field beforehand.
  if (rs.eof()) return;
  // Filled as a copy and assigned at the end, so an exception while reading a column leaves the
  // caller's record as it was.
  LK_VALBONO_T hallado = bono;
  hallado.caja = rs["bono_caja"].str();
  hallado.tipo = rs["bono_tfac"].str();
  hallado.factura = rs["bono_nfac"].str();
  hallado.fecha = rs["bono_ffac"].str();
  hallado.hallado = 1;
  bono = hallado;
}

}  // namespace teskal::common
