/*
 * Takes scanned texts apart by fixed positions or by separators, copying characters without
 * judging them. VALBARRA blanks its three outputs first. VALBARRAQUOV does not, so a layout
 * without a batch leaves the caller's batch in place; it chooses among its layouts by the length
 * NUMCHAR gives.
 */
#include "common/validacion/valbarra.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"

using teskal::records::Digits;
using teskal::records::Text;

namespace {

// Characters pos1..pos1+len-1 of a field, counted from 1.
template <std::size_t N>
std::u32string trozo(const Text<N>& t, std::size_t pos1, std::size_t len) {
  // No bounds check: pos1 + len - 1 must not pass N. The furthest read here ends at 46 of 100.
  return std::u32string(t.c + pos1 - 1, len);
}

template <std::size_t N>
bool hay(const Text<N>& t, std::size_t pos1, const char32_t* que) {
  return trozo(t, pos1, 2) == que;
}

template <std::size_t N>
void poner(Text<N>& campo, const std::u32string& valor) {
  campo.clear();
  std::copy_n(valor.begin(), std::min(valor.size(), N), campo.c);
}

// The eight characters as read, digits or not: nothing is checked.
void ponerFecha(Digits<8>& vence, const std::u32string& ocho) {
  for (std::size_t i = 0; i < 8; ++i) vence.c[i] = i < ocho.size() ? ocho[i] : U' ';
}

// yymmdd with the century in front and a day "00" read as "28".
std::u32string fechaSeis(std::u32string seis) {
  // "261100" becomes "20261128"; 28 is a day every month has. `seis` must hold six characters.
  if (seis.substr(4, 2) == U"00") seis.replace(4, 2, U"28");
  return U"20" + seis;
}

// The pieces of a text cut at every `corte`, each at most `ancho` characters.
std::vector<std::u32string> cortar(const Text<100>& t, char32_t corte) {
  // Starts with one empty piece, so a text without the separator still gives a piece 0.
  std::vector<std::u32string> piezas(1);
  for (char32_t ch : t.c) {
    if (ch == corte)
      piezas.emplace_back();
    else
      piezas.back() += ch;
  }
  return piezas;
}

// A missing piece comes back as blanks of full width, so callers may take substr(3) without
// checking.
std::u32string pieza(const std::vector<std::u32string>& piezas, std::size_t i, std::size_t ancho) {
  if (i >= piezas.size()) return std::u32string(ancho, U' ');
  std::u32string p = piezas[i].substr(0, ancho);
  p.resize(ancho, U' ');
  return p;
}

std::u32string hoy() {
  const std::string s = std::to_string(teskal::common::detail::hoy());
  return std::u32string(s.begin(), s.end());
}

bool ochoDigitos(const std::u32string& s) {
  return s.size() == 8 &&
         std::all_of(s.begin(), s.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

}  // namespace

void VALBARRA(const Text<100>& barras, Text<30>& codigo, Text<30>& lote, Digits<8>& vence) {
  codigo.clear();
  lote.clear();
  vence.clear();
  std::u32string fecha = U"000000";
  poner(codigo, hay(barras, 1, U"01") ? trozo(barras, 3, 14) : trozo(barras, 1, 20));
  if (hay(barras, 17, U"10"))
    poner(lote, trozo(barras, 19, 6));
  else if (hay(barras, 17, U"17"))
    fecha = trozo(barras, 19, 6);
  // A batch here replaces one found at position 17. The positions follow from the lengths: 2 + 14
  // puts the next identifier at 17, and 2 + 6 more puts it at 25.
  if (hay(barras, 25, U"10"))
    poner(lote, trozo(barras, 27, 10));
  else if (hay(barras, 25, U"17"))
    fecha = trozo(barras, 27, 6);
  if (fecha != U"000000") ponerFecha(vence, fechaSeis(fecha));
}

void VALBARRAQUOV(Text<100>& barras, Text<30>& codigo, Text<30>& lote, Digits<8>& vence) {
  Text<100> b;
  std::copy(barras.c + 1, barras.c + 100, b.c);
  barras = b;
  Text<500> trabajo;
  trabajo = b;
  teskal::records::Digits<3> desde, largo;
  desde = 100;
  NUMCHAR(trabajo, desde, largo);

  // 20 characters still go to the dash form, 21 to the others.
  if (largo.value() > 20 && b.c[0] == U')') {
    const auto piezas = cortar(b, U')');
    // Piece 0 is the empty text before the first ")"; substr(3) drops "01(" or "10(".
    poner(codigo, pieza(piezas, 1, 30).substr(3));
    poner(lote, pieza(piezas, 2, 30).substr(3));
    ponerFecha(vence, U"20" + pieza(piezas, 3, 30).substr(3, 6));
  } else if (largo.value() > 20) {
    poner(codigo, trozo(b, 3, 14));
    if (hay(b, 17, U"17")) {
      ponerFecha(vence, fechaSeis(trozo(b, 19, 6)));
      poner(lote, trozo(b, 27, 20));
    } else if (hay(b, 17, U"10")) {
      poner(lote, trozo(b, 19, 6));
      ponerFecha(vence, fechaSeis(trozo(b, 27, 6)));
    }
  } else {
    const auto piezas = cortar(b, U'-');
    if (piezas.size() > 1) poner(lote, pieza(piezas, 1, 30));
    std::u32string fecha = piezas.size() > 2 ? pieza(piezas, 2, 8) : std::u32string(8, U' ');
    // "261231" is padded to eight with blanks, fails this test and gives today.
    if (ochoDigitos(fecha)) {
      if (fecha.substr(6, 2) == U"00") fecha.replace(6, 2, U"28");
    } else {
      fecha = hoy();
    }
    ponerFecha(vence, fecha);
    // Cut to 20 before the dots go, so they count towards the 20.
    std::u32string propio = pieza(piezas, 0, 30).substr(0, 20);
    std::erase(propio, U'.');
    poner(codigo, propio);
  }
}
