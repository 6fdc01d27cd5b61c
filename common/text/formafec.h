#pragma once
// Reorders a day-month-year date into year-month-day in place.

#include "platform/records/fields.h"

// "25/12/2024" becomes "2024/12/25"; the separators are carried over as they
// stand and the last character of each part is forced into the digit range
// (a blank becomes "0"). Nothing is checked.
void FORMAFEC(teskal::records::Text<10>& fecha);
