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

}  // namespace teskal::reporting
