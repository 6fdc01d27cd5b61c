#pragma once
// A text moved into a receiving field of a fixed number of characters (UTF-8):
// cut at the width, blank-filled when shorter.
#include <cstddef>
#include <string>
#include <string_view>

namespace teskal::data {

std::string fitText(std::string_view text, std::size_t width);

}  // namespace teskal::data
