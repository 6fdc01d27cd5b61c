#pragma once
// The texts the capture form's grid cells, labels and date fields hold, and
// the values they stand for.
#include <cstdint>
#include <string>

#include "platform/records/decimal.h"

namespace teskal::ledger::celdas {

inline constexpr const char* kMonto = "$$,$$$,$$$,$$$,$$9.99";
inline constexpr const char* kPorcentaje = "ZZ9.999";
inline constexpr const char* kTercero = "ZZ,ZZZ,ZZZ,ZZZ,ZZ9";

// "$1,234.56", or a total label's "  1,234.56", back to its amount, unsigned,
// cut to its decimals.
Decimal montoDe(const std::string& texto, int decimales = 2);
// The digits of a text read as one number: "2024/03/27" gives 20240327, a
// blank text 0. More than 18 digits keep the last 18.
std::int64_t numeroDe(const std::string& texto);
// 20240327 as "2024/03/27".
std::string conBarras(std::int64_t aaaammdd);
// A date as the database hands it over, year first: a day-first text
// ("27/03/2024") is reordered, a year-first one taken as it is.
std::string anoPrimero(const std::string& fecha);

}  // namespace teskal::ledger::celdas
