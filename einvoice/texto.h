#pragma once
// Texts as the desk's fixed-width fields keep them.
#include <string>
#include <string_view>

#include "platform/records/utf8.h"

namespace teskal::einvoice {

// The first `ancho` characters of a text, without trailing blanks.
inline std::string corte(std::string_view texto, std::size_t ancho) {
  std::u32string c = records::decodeUtf8(texto);
  if (c.size() > ancho) c.resize(ancho);
  while (!c.empty() && c.back() == U' ') c.pop_back();
  return records::encodeUtf8(c);
}

}  // namespace teskal::einvoice
