#pragma once
// Routines that measure, pack and justify the fixed-width texts of records.
// Each rewrites its field as a whole, keeps nothing between calls and reports
// no error. A blank is the space character alone: a tab or a zero character
// counts as a character.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/records/fields.h"

namespace teskal::common::detail {
// Position (from 1) of the last non-blank among the first `length` characters.
std::size_t lastNonBlank(const char32_t* text, std::size_t width, std::size_t length);
}  // namespace teskal::common::detail

// Position of the last non-blank character among the first `length`
// characters of `text`, 0 when there is none. At most 500 characters (and never
// more than the field holds) are looked at.
template <std::size_t N>
void NUMCHAR(const teskal::records::Text<N>& text, const teskal::records::Digits<3>& length,
             teskal::records::Digits<3>& found) {
  found = teskal::common::detail::lastNonBlank(text.c, N, length.value());
}

// Every blank removed, the other characters packed to the left.
void QUITABLANCOS(teskal::records::Text<20>& text);
// Every comma removed, the other characters (blanks included) shifted right.
void QUITACOMAS(teskal::records::Text<20>& text);
// Blanks and leading zeros removed, the rest packed to the left.
void QUITACEROS(teskal::records::Text<20>& text);
// Every blank removed, the other characters packed to the right.
void JUSTDER(teskal::records::Text<20>& text);
// The current working folder of the process, blank when it cannot be read.
void TOMADIR(teskal::records::Text<256>& folder);

// The texts of the forms' controls and the database's fixed-width columns.
namespace teskal::common {
// Blanks off both ends.
std::string recortar(std::string_view texto);
// Blanks off the end only.
std::string sinBlancosFinales(std::string_view texto);
// Nothing but blanks (or nothing at all).
bool enBlanco(std::string_view texto);
// The first `n` characters of a UTF-8 text, never a character cut in two;
// bytes that are not text come out as the replacement character.
std::string primeros(std::string_view texto, std::size_t n);
// Its first `n` characters without their trailing blanks: what a column of
// that width keeps of a typed value.
std::string cortar(std::string_view texto, std::size_t n);
// A text as a fixed-width column of a list's item: its first `n` bytes (a
// character that would be cut in two left out), blank-filled to `n` bytes, so
// the columns after it stand where the item is read back.
std::string relleno(std::string_view texto, std::size_t n);
// A yyyymmdd date as the stored text "yyyy/mm/dd".
std::string textoFecha(int fecha);
// A voucher number without its blanks, right-aligned in 18 characters (its
// first 18 when longer): numbers compare and sort as the browsers list them.
std::string alinear(std::string_view numero);
// A text as a JSON string, quotes included, for a routine that takes a list.
std::string textoJson(std::string_view texto);
// ASCII letters in lower case, as the reports send their values (the server
// compares texts regardless of case).
std::string enMinusculas(std::string_view texto);
}  // namespace teskal::common
