#include "payroll/periodos.h"

namespace teskal::payroll {

namespace {

constexpr const char* kMeses[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                  "Mayo",       "Junio",   "Julio",     "Agosto",
                                  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

}  // namespace

std::string nombrePeriodoLiquidacion(std::string_view frecuencia, std::int64_t periodo) {
  if (periodo == 31) return "Prima 1er Semestre";
  if (periodo == 32) return "Prima 2o Semestre";
  if (frecuencia == "Q") {
    if (periodo < 1 || periodo > 24) return {};
    return std::string(periodo % 2 == 1 ? "1a " : "2a ") + kMeses[(periodo - 1) / 2];
  }
  if (periodo < 1 || periodo > 12) return {};
  return kMeses[periodo - 1];
}

}  // namespace teskal::payroll
