#pragma once
// Texts as the desk's fixed-width fields keep them.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/records/utf8.h"

namespace teskal::einvoice {

// The first `ancho` characters of a text, without trailing blanks. Text
// that decoding would leave as it is (all the database gives) is cut where
// its character `ancho` starts, without decoding it; plain ASCII up to the
// cut is not even checked past it.
inline std::string corte(std::string_view texto, std::size_t ancho) {
  const std::size_t ascii = std::min(texto.size(), ancho);
  std::size_t fin = 0;
  while (fin < ascii && static_cast<unsigned char>(texto[fin]) < 0x80) ++fin;
  if (fin < ascii && records::wellFormedLength(texto) != std::string_view::npos)
    for (std::size_t caracteres = fin; fin < texto.size(); ++fin)
      if ((static_cast<unsigned char>(texto[fin]) & 0xC0) != 0x80 && caracteres++ == ancho) break;
  if (fin >= ascii) {
    texto = texto.substr(0, fin);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    return std::string(texto);
  }
  std::u32string c = records::decodeUtf8(texto);
  if (c.size() > ancho) c.resize(ancho);
  while (!c.empty() && c.back() == U' ') c.pop_back();
  return records::encodeUtf8(c);
}

}  // namespace teskal::einvoice
