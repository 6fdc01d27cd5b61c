/*
 * Converts between values and the fixed-width character arrays that hold them in a record. Every
 * function works in place on an array owned by the caller, who must pass its true width. Signed
 * numbers are written as plain digits first, then the last digit is recoded to carry the sign;
 * reading undoes that and rebuilds the number through decimal text.
 */
#include "platform/records/fields.h"

namespace teskal::records::detail {

void fillText(char32_t* chars, std::size_t width, std::string_view utf8) {
  std::size_t n = decodeUtf8(utf8, chars, width);
  std::fill(chars + n, chars + width, U' ');
}

std::size_t trimmedLength(const char32_t* chars, std::size_t width) {
  while (width > 0 && chars[width - 1] == U' ') --width;
  return width;
}

// Orders by code point, not by locale. Text past the field's width still counts unless it is
// blank: a 4-wide "ABCD" is less than "ABCDE".
std::strong_ordering compareText(const char32_t* chars, std::size_t width, std::string_view utf8) {
  std::u32string other = decodeUtf8(utf8);
  std::size_t n = std::max(width, other.size());
  for (std::size_t i = 0; i < n; ++i) {
    char32_t a = i < width ? chars[i] : U' ';
    char32_t b = i < other.size() ? other[i] : U' ';
    if (a != b) return a < b ? std::strong_ordering::less : std::strong_ordering::greater;
  }
  return std::strong_ordering::equal;
}

void fillDigits(char32_t* chars, std::size_t width, unsigned __int128 value) {
  for (std::size_t i = width; i-- > 0;) {
    chars[i] = static_cast<char32_t>(U'0' + static_cast<int>(value % 10));
    value /= 10;
  }
}

// A non-digit keeps its place, so "1 2" reads as 102. Up to 38 digits fit in the result; more
// could wrap.
unsigned __int128 readDigits(const char32_t* chars, std::size_t width) {
  unsigned __int128 v = 0;
  for (std::size_t i = 0; i < width; ++i) {
    char32_t ch = chars[i];
    v = v * 10 + ((ch >= U'0' && ch <= U'9') ? ch - U'0' : 0);
  }
  return v;
}

void fillDigitsFromText(char32_t* chars, std::size_t width, std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The whole text is checked before anything is written, so a throw leaves the field as it was.
  for (char ch : text)
    if (ch < '0' || ch > '9')
      throw std::invalid_argument("Se esperaban solo dígitos: \"" + std::string(text) + "\"");
  // Right-aligned, keeping the low-order digits.
  std::size_t take = std::min(width, text.size());
  std::fill(chars, chars + width - take, U'0');
  for (std::size_t i = 0; i < take; ++i)
    chars[width - take + i] = static_cast<char32_t>(text[text.size() - take + i]);
}

void checkRange(std::size_t pos1, std::size_t len, std::size_t width) {
  // The tests run in this order so that neither subtraction can wrap. An empty range just past the
  // end passes.
  if (pos1 < 1 || pos1 - 1 > width || len > width - (pos1 - 1))
    throw std::out_of_range("Posición " + std::to_string(pos1) + " a " +
                            std::to_string(pos1 + len - 1) + " fuera de un campo de " +
                            std::to_string(width) + " caracteres");
}

// For example, -12.34 in 5 characters with 2 decimals becomes "01234", then "0123T".
void fillSigned(char32_t* chars, std::size_t width, int decimals, const Decimal& value) {
  // The digits of |value| with `decimals` implied decimals, extra decimals dropped.
  std::string text = value.abs().truncate(decimals).toString(decimals);
  std::string digits;
  for (char ch : text)
    if (ch != '.') digits.push_back(ch);
  fillDigitsFromText(chars, width, digits);
  // Read before the last digit is recoded, since readDigits counts a sign letter as 0. Losing high
  // digits can also leave zero: -1000 in 3 characters gives "00@".
  bool negative = value.truncate(decimals).isNegative() &&
                  readDigits(chars, width) != 0;  // a cut that leaves zero is not negative
  chars[width - 1] = (negative ? U'P' : U'@') + (chars[width - 1] - U'0');
}

Decimal readSigned(const char32_t* chars, std::size_t width, int decimals) {
  bool negative = false;
  std::string digits;
  for (std::size_t i = 0; i < width; ++i) {
    char32_t ch = chars[i];
    if (i == width - 1) {
      if (ch >= U'@' && ch <= U'I') {
        ch = U'0' + (ch - U'@');
      } else if (ch >= U'P' && ch <= U'Y') {
        ch = U'0' + (ch - U'P');
        negative = true;
      }
    }
    digits.push_back((ch >= U'0' && ch <= U'9') ? static_cast<char>(ch) : '0');
  }
  // Needs decimals no greater than width, or the subtraction wraps. When they are equal the text
  // starts with the point, which parse accepts.
  std::size_t wholeLength = digits.size() - static_cast<std::size_t>(decimals);
  Decimal v = Decimal::fromString(digits.substr(0, wholeLength) + "." + digits.substr(wholeLength));
  return negative ? -v : v;
}

}  // namespace teskal::records::detail
