#pragma once
// INVIERTEFEC: a day-month-year date rewritten as year-month-day in place;
// the same routine as FORMAFEC, under the treasury library's name.
#include "common/text/formafec.h"

namespace teskal::treasury {

inline void INVIERTEFEC(records::Text<10>& fecha) { FORMAFEC(fecha); }

}  // namespace teskal::treasury
