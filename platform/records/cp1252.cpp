/*
 * Converts text between Windows-1252 and UTF-8 by way of code points, with one table for the 32
 * bytes where the page differs from Latin-1. Decoding indexes the table and encoding searches it,
 * so both directions agree. A line of unknown encoding is tested as UTF-8 first and read as 1252
 * only when that fails.
 */
#include "platform/records/cp1252.h"

#include "platform/records/utf8.h"

namespace teskal::records {
namespace {

// 0x80-0x9F of Windows-1252; the rest of the page is Latin-1.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    char32_t c;
    char32_t min;
    // The lead byte gives the length, its payload bits and the smallest code point that needs that
    // length.
    if ((b & 0xE0) == 0xC0) {
      len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4, c = b & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) return false;
      c = (c << 6) | (n & 0x3F);
    }
    // The bytes C0 80 give 0, below the minimum of 0x80, and are refused as overlong.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

std::string decode1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out.push_back(ch);
    } else {
      appendUtf8(out, b < 0xA0 ? kHigh[b - 0x80] : char32_t{b});
    }
  }
  return out;
}

std::string decodeLine(std::string_view bytes) {
  // Accented 1252 text seldom forms valid UTF-8 sequences, so the strict test comes first.
  return isValidUtf8(bytes) ? std::string(bytes) : decode1252(bytes);
}

std::string encode1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char32_t c : decodeUtf8(utf8)) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    char byte = '?';
    // The euro sign is entry 0 and becomes byte 0x80; a character not found keeps the '?'.
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == c) byte = static_cast<char>(0x80 + k);
    out.push_back(byte);
  }
  return out;
}

}  // namespace teskal::records
