/*
 * Reads a product's stock through TRAESALDO and turns its record fields into an Existencia.
 */
#include "common/documento/existencia_captura.h"

#include <string>

#include "common/documento/traesaldo.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/validacion/validacion.h"

namespace teskal::common {

// An empty result means the read failed; no stock is a result with `hay` false.
std::optional<Existencia> existenciaEnBodega(data::Connection& conexion, std::string_view fecha,
                                             std::string_view producto,
                                             const records::Digits<4>& bodega) {
  records::Num<16, 2> saldo, costo;
  records::Digits<16> cosuni;
  records::Text<1> hay("N");
  records::Digits<8> dia;
  // stoll throws on a date with no leading digits, and that is not caught here.
  dia = Decimal(std::stoll(std::string(fecha)));
  if (auto err = TRAESALDO(conexion, linkageEmpresa().codigo, dia, records::Text<20>(producto),
                           bodega, saldo, costo, cosuni, records::Digits<11>(), hay)) {
    reportDbError("TRAESALDO", *err);
    return std::nullopt;
  }
  // The cost comes as plain digits with two implied decimals: 12345 is 123.45.
  return Existencia{
      .hay = hay.str() == "S", .saldo = saldo.value(), .costoUnitario = impliedValue(cosuni, 2)};
}

}  // namespace teskal::common
