#include "platform/records/utf8.h"

namespace teskal::records {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Reads one character at `i`, advancing `i` past it.
char32_t next(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  std::size_t len;
  char32_t c;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, c = b0 & 0x07, min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  std::size_t k = 1;
  for (; k < len; ++k) {
    if (i + k >= s.size() || !isContinuation(static_cast<unsigned char>(s[i + k]))) break;
    c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  if (k < len) {
    // Truncated sequence: replace what was read and resume at the byte that broke it.
    i += k;
    return kReplacement;
  }
  i += len;
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

// `c`, or the replacement character for what is no character.
char32_t validChar(char32_t c) {
  return c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c;
}

std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Writes the valid character `c` at `p`; returns the end of what it wrote.
char* putUtf8(char* p, char32_t c) {
  if (c < 0x80) {
    *p++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *p++ = static_cast<char>(0xC0 | (c >> 6));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (c >> 12));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (c >> 18));
    *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return p;
}

}  // namespace

std::size_t decodeUtf8(std::string_view text, char32_t* out, std::size_t width) {
  std::size_t n = 0;
  // Names and codes are mostly plain ASCII: a byte a character, read here.
  for (std::size_t i = 0; i < text.size() && n < width;) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out[n++] = b;
      ++i;
    } else {
      out[n++] = next(text, i);
    }
  }
  return n;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(next(text, i));
  return out;
}

std::size_t wellFormedLength(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) {
    if (static_cast<unsigned char>(text[i]) < 0x80)
      ++i;
    else if (next(text, i) == kReplacement)
      return std::string_view::npos;
  }
  return n;
}

void appendUtf8(std::string& out, char32_t c) {
  char bytes[4];
  out.append(bytes, putUtf8(bytes, validChar(c)));
}

// Measured first, then written in place: report lines are encoded by the
// thousand, and a byte at a time through the string cost more than the rest.
std::string encodeUtf8(const char32_t* chars, std::size_t count) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < count; ++i) n += utf8Length(validChar(chars[i]));
  std::string out(n, '\0');
  char* p = out.data();
  for (std::size_t i = 0; i < count; ++i) p = putUtf8(p, validChar(chars[i]));
  return out;
}

}  // namespace teskal::records
