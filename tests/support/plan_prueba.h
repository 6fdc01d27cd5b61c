#pragma once
// Movement accounts of a company's chart of a year, for the vouchers a test
// posts through the voucher writer (it refuses an account that the chart of
// the voucher's year lacks or keeps as a major account). An account already
// in the chart is left as it is.
//
//   cuentasDeMovimiento(c, 1, 2024, {"110505", "413505"});
#include <cstdint>
#include <initializer_list>

#include "platform/data/connection.h"

namespace teskal::testing {

inline void cuentasDeMovimiento(data::Connection& c, std::uint64_t empresa, int ano,
                                std::initializer_list<const char*> cuentas) {
  for (const char* cuenta : cuentas)
    c.execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES (?, ?, "
        "RPAD(?, 20, '0'), 'Cuenta')",
        {empresa, ano, cuenta});
}

}  // namespace teskal::testing
