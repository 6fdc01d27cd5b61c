#include "common/text/formafec.h"

#include <algorithm>

namespace {

// The upper four bits of the digit characters, as the date's fields are
// numeric: a digit stays, a blank becomes zero.
char32_t asDigit(char32_t ch) { return U'0' | (ch & 0x0F); }

}  // namespace

void FORMAFEC(teskal::records::Text<10>& fecha) {
  const char32_t* d = fecha.c;
  const char32_t reordered[10] = {d[6], d[7],          d[8], asDigit(d[9]), d[2],
                                  d[3], asDigit(d[4]), d[5], d[0],          asDigit(d[1])};
  std::copy_n(reordered, 10, fecha.c);
}
