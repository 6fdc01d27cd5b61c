#pragma once
// The number formats the daily fiscal sales report prints in both programs
// (TeskalERP's of a branch, TeskalPOS's of a register, one VENFISCAL).
#include <cstdint>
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

// The label of a line of the report's summary by the kind its routine gives
// it (titlin), at `tasa` (tasaFiscal). The main program's routine numbers
// nine kinds, the taxed sales with "IVA " and those with IVA+ICO and the ICO
// generated among them; the point of sale's seven: 5 its taxed sales without
// "IVA ", 6 the discounts, 7 the VAT generated. Blank for any other kind.
std::string etiquetaFiscal(std::int64_t titlin, const std::string& tasa, bool puntoDeVenta);

}  // namespace teskal::reporting
