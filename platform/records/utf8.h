#pragma once
// UTF-8 <-> code points for fixed-width fields. Decoding is lenient: a byte
// that does not start a well-formed sequence becomes U+FFFD, so outside text
// can never break a record.

#include <cstddef>
#include <string>
#include <string_view>

namespace teskal::records {

// Decodes `text` into `out`, at most `width` characters; returns how many were written.
std::size_t decodeUtf8(std::string_view text, char32_t* out, std::size_t width);

std::u32string decodeUtf8(std::string_view text);

// How many characters `text` holds when it is well-formed UTF-8 with no
// U+FFFD in it (nothing decoding would replace); npos otherwise.
std::size_t wellFormedLength(std::string_view text);

void appendUtf8(std::string& out, char32_t c);

std::string encodeUtf8(const char32_t* chars, std::size_t count);

inline std::string encodeUtf8(std::u32string_view chars) {
  return encodeUtf8(chars.data(), chars.size());
}

}  // namespace teskal::records
