/*
 * Places days past due in ageing columns by inclusive upper limits, so 30 gives 0 and 31 gives 1,
 * and edits their amounts.
 */
#include "reporting/cartera/edades.h"

#include "reporting/formato_informe.h"

namespace teskal::reporting {

int columnaEdad(std::int64_t dias) {
  if (dias < 0) return -1;
  if (dias <= 30) return 0;
  if (dias <= 60) return 1;
  if (dias <= 90) return 2;
  if (dias <= 120) return 3;
  return 4;
}

std::string montoEdad(const Decimal& v) {
  if (v.abs().truncate(0).toString(0).size() > 14) return std::string(22, '*');
  return montoImpreso(v);
}

}  // namespace teskal::reporting
