#pragma once
// Values read from a record on their way into a grid cell.
#include <string>
#include <string_view>

#include "platform/records/decimal.h"

namespace teskal::lookups {

// The first `width` characters (not bytes) of a text, without trailing blanks.
inline std::string celda(std::string text, std::size_t width) {
  if (text.size() > width) {
    std::size_t chars = 0, i = 0;
    for (; i < text.size(); ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == width) break;
    text.resize(i);
  }
  const std::size_t end = text.find_last_not_of(' ');
  text.resize(end == std::string::npos ? 0 : end + 1);
  return text;
}

// A number as the database writes it; zero for an empty or NULL value.
inline Decimal numero(std::string_view text) { return Decimal::parse(text).value_or(Decimal()); }

}  // namespace teskal::lookups
