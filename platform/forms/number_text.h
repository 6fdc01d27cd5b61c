#pragma once
// How numeric boxes and cells read a number the user typed.
#include <optional>
#include <string>
#include <string_view>

#include "platform/records/decimal.h"

namespace teskal::forms {

class TextBox;

// A number as a numeric box or cell reads it: an optional sign, digits, a
// point as the only decimal separator and commas grouping thousands (dropped:
// "1,500.50" is 1500.5). A text that does not fit that rule ("1.500,50",
// "1,5", "1.2.3") has no value and `error` says why, in Spanish; a blank text
// is zero.
struct NumberText {
  std::optional<Decimal> value;
  std::string error;
};
NumberText readNumber(std::string_view text);

// Why a numeric box's text is not a number ("1.500,50", "1,5", "2a"); ""
// when it is one, is blank, or the box is not numeric or cannot be typed into.
std::string numberError(const TextBox& box);

}  // namespace teskal::forms
