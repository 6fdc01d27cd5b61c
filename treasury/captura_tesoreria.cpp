#include "treasury/captura_tesoreria.h"

#include "common/db_error_message.h"
#include "common/imprimir_documento.h"
#include "common/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/controls.h"
#include "treasury/textos_impresion.h"

namespace teskal::treasury {

void eliminarTemporal(forms::Form& f, data::Connection& conexion, long long captura) {
  if (captura == 0 || !conexion.isOpen()) return;
  try {
    conexion.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {captura});
    f.text("TxtTmpId").setText("0");
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-TEMPORAL", e);
  }
}

void imprimirRecibo(long long idComprobante, const std::string& tipo, const std::string& numero,
                    int fecha) {
  common::imprimirComprobante("IMPMOVRDC", linkageEmpresa().codigo.value(), tipo, numero,
                              static_cast<unsigned long long>(fecha),
                              static_cast<unsigned long long>(idComprobante), kTextosImpresion);
}

}  // namespace teskal::treasury
