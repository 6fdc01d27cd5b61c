#pragma once
// Routines that measure, pack and justify the fixed-width texts of records.
// Each rewrites its field as a whole, keeps nothing between calls and reports
// no error. A blank is the space character alone: a tab or a zero character
// counts as a character.

#include <cstddef>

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
