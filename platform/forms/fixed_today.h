#pragma once
// For tests of forms that start on today's date: Date::today() answers the
// day fixed here instead of the session's, until an invalid date ({}) gives
// the machine's date back (a server's clock the session followed is
// forgotten too).
//
//   forms::fixToday({2025, 3, 18});
#include "platform/forms/controls.h"

namespace teskal::forms {

void fixToday(Date day);

}  // namespace teskal::forms
