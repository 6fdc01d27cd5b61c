#pragma once
// An amount of money in Spanish words, for cheques and printed documents.

#include "platform/records/fields.h"

// Writes `valor` (0.00 to 999,999,999,999.99; its sign and its two highest
// integer digits are not looked at) into the 180 characters of `texto`:
// upper-case words, "PESO"/"PESOS", the cents as "CON nn/100 CNTVS",
// "M/Cte." and asterisks up to the end. An amount that is not all digits gives
// four blanks and asterisks.
void CONVNUM(teskal::records::Text<180>& texto, const teskal::records::Num<16, 2>& valor);
