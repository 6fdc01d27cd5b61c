#pragma once
// The number formats the daily fiscal sales report prints in both programs
// (TeskalERP's of a branch, TeskalPOS's of a register, one VENFISCAL).
#include <string>

#include "platform/records/decimal.h"

namespace teskal::reporting {

// A VAT rate in 5 characters, no sign, the tens digit blank when zero
// (19.00, " 5.00", " 0.00").
std::string tasaFiscal(const Decimal& v);
// An amount in 18 characters: 11 integer digits with commas, the sign just
// left of the first digit, the integer part blank when zero (".50"), and
// zero all blanks.
std::string montoFiscal(const Decimal& v);
// Half a unit up, decimals dropped: 1234.50 is 1235, 1234.49 is 1234.
Decimal redondeoFiscal(const Decimal& v);

}  // namespace teskal::reporting
