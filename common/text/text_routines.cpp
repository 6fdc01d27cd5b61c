/*
 * Measures, packs and converts texts in two families. The upper-case routines rewrite fixed-width
 * fields in place, mostly through two packing helpers that take a test for the characters to keep.
 * The functions on strings return new values and build on each other: cutting to a column width
 * takes the first characters, then drops the trailing blanks. Some count characters and others
 * bytes, which matters as soon as a text holds accents.
 */
#include "common/text/text_routines.h"

#include <algorithm>
#include <cstdio>

#include "platform/os/paths.h"
#include "platform/records/utf8.h"

using teskal::records::Text;

namespace teskal::common::detail {

std::size_t lastNonBlank(const char32_t* text, std::size_t width, std::size_t length) {
  // `n` is a count, so the last character looked at is n - 1 and a blank text ends at 0.
  std::size_t n = std::min({length, width, std::size_t{500}});
  while (n > 0 && text[n - 1] == U' ') --n;
  return n;
}

}  // namespace teskal::common::detail

namespace {

// Keeps the characters `keep` accepts, in their order, packed to the left
// (or to the right), blank-filling the rest; the field is written once.
template <class Keep>
void packLeft(Text<20>& text, Keep keep) {
  Text<20> out;
  // `w` never passes `i`, so the writes stay inside the field.
  std::size_t w = 0;
  for (std::size_t i = 0; i < 20; ++i)
    if (keep(text.c[i])) out.c[w++] = text.c[i];
  text = out;
}

template <class Keep>
void packRight(Text<20>& text, Keep keep) {
  Text<20> out;
  std::size_t w = 20;
  // Walks from the end so that filling from the right keeps the characters in their order.
  for (std::size_t i = 20; i-- > 0;)
    if (keep(text.c[i])) out.c[--w] = text.c[i];
  text = out;
}

bool notBlank(char32_t ch) { return ch != U' '; }

}  // namespace

void QUITABLANCOS(Text<20>& text) { packLeft(text, notBlank); }

void QUITACOMAS(Text<20>& text) {
  packRight(text, [](char32_t ch) { return ch != U','; });
}

void QUITACEROS(Text<20>& text) {
  // Remembered from one character to the next, so this depends on packLeft testing them from left
  // to right: "0010 20" drops two zeros, then keeps those after the 1.
  bool significant = false;
  packLeft(text, [&significant](char32_t ch) {
    if (ch == U' ' || (ch == U'0' && !significant)) return false;
    significant = true;
    return true;
  });
}

void JUSTDER(Text<20>& text) { packRight(text, notBlank); }

void TOMADIR(Text<256>& folder) { folder = teskal::os::currentFolder().string(); }

namespace teskal::common {

std::string recortar(std::string_view texto) {
  const auto desde = texto.find_first_not_of(' ');
  if (desde == std::string_view::npos) return {};
  return std::string(texto.substr(desde, texto.find_last_not_of(' ') + 1 - desde));
}

std::string sinBlancosFinales(std::string_view texto) {
  // With no non-blank, npos + 1 wraps to 0 and the result is empty.
  return std::string(texto.substr(0, texto.find_last_not_of(' ') + 1));
}

bool enBlanco(std::string_view texto) {
  return texto.find_first_not_of(' ') == std::string_view::npos;
}

std::string primeros(std::string_view texto, std::size_t n) {
  // Read as the fixed-width fields read it: bytes that are not text become
  // the replacement character, so what goes on to a column is always text.
  const std::u32string letras = records::decodeUtf8(texto);
  return records::encodeUtf8(letras.data(), std::min(n, letras.size()));
}

std::string cortar(std::string_view texto, std::size_t n) {
  return sinBlancosFinales(primeros(texto, n));
}

std::string relleno(std::string_view texto, std::size_t n) {
  std::size_t fin = std::min(n, texto.size());
  // If the first byte left out continues a character, the cut moves back to where that character
  // starts: "año" at 2 bytes becomes "a" and one blank.
  if (fin < texto.size())
    while (fin > 0 && (static_cast<unsigned char>(texto[fin]) & 0xC0) == 0x80) --fin;
  std::string r(texto.substr(0, fin));
  r.resize(n, ' ');
  return r;
}

std::string textoFecha(int fecha) {
  char t[16];
  // 20240305 splits into 2024, 202403 % 100 = 3 and 5, zero-padded to "2024/03/05".
  std::snprintf(t, sizeof t, "%04d/%02d/%02d", fecha / 10000, fecha / 100 % 100, fecha % 100);
  return t;
}

std::string alinear(std::string_view numero) {
  std::string n;
  for (char c : numero)
    if (c != ' ') n += c;
  // Blanks are already gone here, so they do not use up any of the 18 places.
  if (n.size() >= 18) return n.substr(0, 18);
  return std::string(18 - n.size(), ' ') + n;
}

std::string enMinusculas(std::string_view texto) {
  std::string s(texto);
  // Only A to Z change, so the bytes of accented UTF-8 letters pass through whole.
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string textoJson(std::string_view texto) {
  std::string out = "\"";
  for (const char c : texto) {
    // Unsigned, so the bytes of UTF-8 letters, from 0x80 up, are not mistaken for control
    // characters below 0x20.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + '"';
}

}  // namespace teskal::common
