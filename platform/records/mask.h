#pragma once
// Edited pictures of text boxes, labels and report lines, such as
// "$$$,$$$,$$$,$$9.99", "-----,---,---,--9.99", "ZZZ,ZZZ,ZZ9.9999", "9(14)",
// "Z(11)9" and "x(20)". Symbols: 9 a digit; Z (or z) a digit blanked while it is
// a leading zero; a run of $, - or + a floating symbol (the first of the run
// holds only the symbol, the others are digits, and the symbol lands just left
// of the first significant digit); a single $ a fixed currency sign; a single
// - or + a fixed sign position; "." the decimal point; ",", "/", "B" (blank),
// "0" and " " inserted as they stand, blanked inside the suppressed zone;
// X or A any character. "c(n)" repeats c n times. Lower case counts as upper.
//
// The result is always exactly as wide as the picture. A negative value shows
// its sign only where the picture has a sign ("-" or "+"). As in a move, extra
// decimals are dropped and a value too large keeps its low-order digits; round
// first when rounding is wanted. A picture with no 9 shows a zero value as all
// blanks.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/records/decimal.h"

namespace teskal::records {

// Throws std::invalid_argument for a picture with symbols outside the list above.
std::string formatMask(const Decimal& value, std::string_view mask);
// A text in a picture of X positions ("x(5)"): cut or blank-filled, by characters.
std::string formatMask(std::string_view text, std::string_view mask);

struct MaskShape {
  std::size_t width = 0;     // characters of the result
  int wholeDigits = 0;       // digit positions before the point
  int decimals = 0;          // digit positions after the point
  bool text = false;         // a picture of X positions
  bool signedValue = false;  // has a place for a minus sign
};
MaskShape describeMask(std::string_view mask);

}  // namespace teskal::records
