#include "platform/data/fixed_text.h"

namespace teskal::data {

std::string fitText(std::string_view text, std::size_t width) {
  std::size_t chars = 0, end = 0;
  while (end < text.size()) {
    // A character starts at every byte that is not a continuation byte.
    std::size_t next = end + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    if (chars == width) break;
    ++chars;
    end = next;
  }
  std::string out(text.substr(0, end));
  out.append(width - chars, ' ');
  return out;
}

}  // namespace teskal::data
