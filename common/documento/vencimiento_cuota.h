#pragma once
// Due date of a document and the fixed instalment of a deferred invoice.

#include <optional>

#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/records/fields.h"

// `fecha` (yyyymmdd) moved forward by `dias` calendar days, by the database
// function Teskalfcalfecvence. No date from the function (an impossible start
// date) gives 00000000. A failure of the database gives 00000000 and is
// handed back to the caller, which reports it.
[[nodiscard]] std::optional<teskal::data::DbError> CALCVEN(
    const teskal::records::Text<200>& conexion, const teskal::records::Digits<8>& fecha,
    const teskal::records::Text<4>& dias, teskal::records::Digits<8>& vence);

// The instalment (2 implied decimals) that pays `monto` in `cuotas` equal
// monthly instalments at the annual rate `tasa` (per cent, 2 decimals):
// monto * i * (1 + i)^n / ((1 + i)^n - 1), i = tasa / 1200 cut to 12
// decimals, 1 + i cut to 10, the exact power cut to 10, the quotient cut to 12
// and the instalment cut to cents, never rounded. A rate of zero or less
// divides the amount evenly. Zero instalments, or an instalment of more than
// 12 integer digits, give 0.
void CALCUOTA(const teskal::records::Digits<14>& monto, const teskal::records::Digits<4>& cuotas,
              const teskal::records::Num<6, 2>& tasa, teskal::records::Digits<14>& cuota);
