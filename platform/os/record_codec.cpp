/*
 * Converts characters to ISO-8859-1 bytes and back, one for one, the code point being the byte's
 * value.
 */
#include "platform/os/record_codec.h"

namespace teskal::os {

std::optional<std::string> encodeLatin1(const char32_t* chars, std::size_t count) {
  std::string out(count, ' ');
  for (std::size_t i = 0; i < count; ++i) {
    // Tested before the cast, which would keep only the low byte: U+20AC would become 0xAC.
    if (chars[i] > 0xFF) return std::nullopt;
    out[i] = static_cast<char>(static_cast<unsigned char>(chars[i]));
  }
  return out;
}

void decodeLatin1(std::string_view bytes, char32_t* chars, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    chars[i] =
        i < bytes.size() ? static_cast<char32_t>(static_cast<unsigned char>(bytes[i])) : U' ';
}

}  // namespace teskal::os
