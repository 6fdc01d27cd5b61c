/*
 * Copies six columns of the recordset's current row without moving it, so the caller must already
 * be standing on a row.
 */
#include "common/comprobante/linea_trabajo.h"

namespace teskal::common {

LineaComprobante lineaDeTrabajo(data::Recordset& rs) {
  LineaComprobante l;
  l.cuenta = rs["tmp_cta"].str();
  l.tercero = static_cast<std::uint64_t>(rs["tmp_nit"].int64());
  l.sucursal = rs["tmp_suc"].str();
  l.centro = rs["tmp_cen"].str();
  l.proyecto = rs["tmp_proy"].str();
  l.concepto = rs["tmp_comenta"].str();
  return l;
}

}  // namespace teskal::common
