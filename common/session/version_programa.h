#pragma once

namespace teskal::common {

// The build's version as every form shows it: the first 11 characters start the captions
// of the lists and masters, and the session start reads it from the main menu.
inline constexpr const char* kVersionPrograma = "SW-2024.1.6";

}  // namespace teskal::common
