#pragma once
// Period names of the payroll lists.
#include <cstdint>
#include <string>
#include <string_view>

namespace teskal::payroll {

// The settlement lists' name of a period: a month ("Marzo"), with frequency
// "Q" a fortnight put half first ("1a Febrero"), 31 and 32 the bonuses;
// empty for any other period.
std::string nombrePeriodoLiquidacion(std::string_view frecuencia, std::int64_t periodo);

}  // namespace teskal::payroll
