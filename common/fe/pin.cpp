/*
 * Fetches a company's stored PIN and opens it on each call, so a changed setting is seen by the
 * next document.
 */
#include "common/fe/pin.h"

#include <string>
#include <utility>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/recordset.h"
#include "platform/os/secret_box.h"

namespace teskal::common::fe {

std::string pinSoftware(data::Connection& conn, std::uint64_t empresa) {
  // Declared outside the block to outlive the recordset, which is destroyed before the PIN is
  // opened.
  std::string guardado;
  {
    data::Recordset rs(conn, "CALL SP_FE_CERTIFICADO(?)", {empresa});
    if (rs.eof()) return {};
    guardado = rs["fe_sw_pin"].str();
  }
  auto pin = os::openSecret(guardado);
  if (!pin)
    throw ComprobanteRechazado(
        "El PIN del software de facturación electrónica no se pudo abrir en este equipo: "
        "digítelo de nuevo en la configuración de facturación electrónica");
  return std::move(*pin);
}

}  // namespace teskal::common::fe
