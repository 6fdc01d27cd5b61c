/*
 * Rewrites fixed-width fields in place: each packing routine hands a test to one of two helpers,
 * which collect the accepted characters in a fresh blank field and then assign it over the old
 * one. Measuring and reading the working folder stand apart from these helpers.
 */
#include "common/text_routines.h"

#include <algorithm>

#include "platform/os/paths.h"

using teskal::records::Text;

namespace teskal::common::detail {

std::size_t lastNonBlank(const char32_t* text, std::size_t width, std::size_t length) {
  // The smallest of the three limits keeps the scan inside the field, even for a length of 999.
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
  std::size_t w = 0;
  for (std::size_t i = 0; i < 20; ++i)
    if (keep(text.c[i])) out.c[w++] = text.c[i];
  text = out;
}

template <class Keep>
void packRight(Text<20>& text, Keep keep) {
  Text<20> out;
  // One past the last place; it is lowered before each write, so the first character kept lands at
  // index 19.
  std::size_t w = 20;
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
  // Set by the first character kept; from then on zeros stay, so "000123" gives "123" but "0010
  // 20" gives "1020".
  bool significant = false;
  packLeft(text, [&significant](char32_t ch) {
    if (ch == U' ' || (ch == U'0' && !significant)) return false;
    significant = true;
    return true;
  });
}

void JUSTDER(Text<20>& text) { packRight(text, notBlank); }

void TOMADIR(Text<256>& folder) { folder = teskal::os::currentFolder().string(); }
