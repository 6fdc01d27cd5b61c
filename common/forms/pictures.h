#pragma once
// The pictures of the forms, shipped in the "pictures" folder beside the
// program: common::picture("prophor.png").
#include <string>
#include <string_view>

#include "platform/os/paths.h"

namespace teskal::common {

inline std::string picture(std::string_view file) {
  return (os::programFolder() / "pictures" / file).string();
}

}  // namespace teskal::common
