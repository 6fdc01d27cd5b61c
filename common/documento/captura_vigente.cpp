/*
 * Row-locks a capture's work header and throws when that row is gone.
 */
#include "common/documento/captura_vigente.h"

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/recordset.h"

namespace teskal::common {

void capturaVigente(data::Connection& conn, std::string& contexto, long long tmpId) {
  contexto = "LEER-TMP-CABEZA";
  // The lock holds only within a transaction the caller has already opened.
  data::Recordset rs(conn, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? FOR UPDATE", {tmpId});
  if (rs.eof()) throw ComprobanteRechazado("La captura ya fue grabada o eliminada");
}

}  // namespace teskal::common
