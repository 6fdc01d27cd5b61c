#pragma once
// The byte form of fixed-layout records of characters in the record files:
// one byte per character (ISO-8859-1), so that character positions of a
// record are its byte positions on disk. Spanish text (ñ, á, ¿, ¡...) fits;
// a character beyond U+00FF does not, and encoding then fails rather than
// store something else.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace teskal::os {

std::optional<std::string> encodeLatin1(const char32_t* chars, std::size_t count);
// Decodes into count characters, blank-filled when the bytes are fewer.
void decodeLatin1(std::string_view bytes, char32_t* chars, std::size_t count);

// A record struct made only of character fields (records::Text, Digits, ...).
template <class R>
requires(std::is_standard_layout_v<R> &&
         sizeof(R) % sizeof(char32_t) ==
             0) std::optional<std::string> encodeRecord(const R& record) {
  return encodeLatin1(reinterpret_cast<const char32_t*>(&record), sizeof(R) / sizeof(char32_t));
}

template <class R>
requires(std::is_standard_layout_v<R> &&
         sizeof(R) % sizeof(char32_t) == 0) void decodeRecord(std::string_view bytes, R& record) {
  decodeLatin1(bytes, reinterpret_cast<char32_t*>(&record), sizeof(R) / sizeof(char32_t));
}

}  // namespace teskal::os
