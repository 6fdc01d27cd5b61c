#pragma once

namespace teskal::common {

// The build's version as every form shows it: the first 11 characters start the captions
// of the lists and masters, and the session start reads it from the main menu.
inline constexpr const char* kVersionPrograma = "SW-2026.1.1";

}  // namespace teskal::common
