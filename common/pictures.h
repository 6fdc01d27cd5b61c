#pragma once
// The pictures of the main program's forms, shipped in the "pictures" folder
// beside the program.
#include <string>
#include <string_view>

#include "platform/os/paths.h"

namespace teskal::common {

inline std::string picture(std::string_view file) {
  return (os::programFolder() / "pictures" / file).string();
}

}  // namespace teskal::common
