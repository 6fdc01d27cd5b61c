#pragma once
// The forms' today is the Colombian legal date of the server's clock: the
// session start reads the server's present instant once, and Date::today()
// keeps the distance between it and the machine's clock, so a machine whose
// clock or zone is off proposes the day the server stamps and locks by.
//
//   forms::followServerClock(data::instanteDelServidor(conexion));
#include <chrono>
#include <ctime>

namespace teskal::forms {

void followServerClock(std::time_t serverNow);

// The present instant by the clock Date::today() follows, for the names that
// carry today's date and time of day.
std::chrono::system_clock::time_point now();

}  // namespace teskal::forms
