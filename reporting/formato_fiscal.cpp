#include "reporting/formato_fiscal.h"

#include "platform/records/mask.h"

namespace teskal::reporting {

std::string tasaFiscal(const Decimal& v) { return records::formatMask(v.abs(), "Z9.99"); }

std::string montoFiscal(const Decimal& v) {
  return v.isZero() ? std::string(18, ' ') : records::formatMask(v, "---,---,---,---.99");
}

Decimal redondeoFiscal(const Decimal& v) {
  const Decimal medio = v + Decimal::fromString("0.50");
  const Decimal r = medio.truncate(0);
  return r > medio ? r - Decimal(1) : r;
}

std::string etiquetaFiscal(std::int64_t titlin, const std::string& tasa, bool puntoDeVenta) {
  if (puntoDeVenta) {
    if (titlin == 5) return "Ventas Gravadas " + tasa + "%";
    if (titlin == 6 || titlin == 7) ++titlin;
  }
  switch (titlin) {
    case 1:
      return "Transacciones Atendidas";
    case 2:
      return "Transacciones Anuladas";
    case 3:
      return "Total Ventas";
    case 4:
      return "Ventas Exentas/Excluidas/No Gravadas";
    case 5:
      return "Ventas Gravadas IVA " + tasa + "%";
    case 6:
      return "Ventas Gravadas IVA+ICO " + tasa + "%";
    case 7:
      return "Descuentos Efectuados";
    case 8:
      return "IVA Generado " + tasa + "%";
    case 9:
      return "ICO Generado " + tasa + "%";
    default:
      return "";
  }
}

}  // namespace teskal::reporting
