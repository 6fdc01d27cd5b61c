#include "common/fe/pin.h"

#include <string>
#include <utility>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/recordset.h"
#include "platform/os/secret_box.h"

namespace teskal::common::fe {

std::string pinSoftware(data::Connection& conn, std::uint64_t empresa, Software software) {
  const bool nomina = software == Software::Nomina;
  std::string guardado;
  {
    data::Recordset rs(conn, "CALL SP_FE_CERTIFICADO(?)", {empresa});
    if (rs.eof()) return {};
    guardado = rs[nomina ? "fe_sw_pin_nom" : "fe_sw_pin"].str();
  }
  auto pin = os::openSecret(guardado);
  if (!pin) {
    std::string texto = "El PIN del software de ";
    texto += nomina ? "nómina" : "facturación";
    texto +=
        " electrónica no se pudo abrir en este equipo: digítelo de nuevo en la "
        "configuración de facturación electrónica";
    throw ComprobanteRechazado(texto);
  }
  return std::move(*pin);
}

}  // namespace teskal::common::fe
