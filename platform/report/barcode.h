#pragma once

#include <string>
#include <vector>

namespace teskal::report {

// The bars of a Code 128 symbol (code set B: the printable ASCII letters),
// start, check and stop included: the widths in modules, bar and space in
// turn, a bar first. Empty when the text is empty or has a letter the code
// set cannot carry.
std::vector<int> code128Widths(const std::string& text);

}  // namespace teskal::report
