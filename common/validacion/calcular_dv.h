#pragma once
// Check digit (DV) of a Colombian tax id (NIT), by the tax authority's
// modulus-11 rule.

#include "platform/records/fields.h"

// Writes the check digit of `nit` into `dv`.
void CALCULAR_DV(const teskal::records::Digits<15>& nit, teskal::records::Digits<1>& dv);
