#pragma once
// Exact fixed-point number for money and quantities: a 128-bit integer count of
// millionths. Products and quotients are rounded once, half away from zero, or
// cut once toward zero, to the scale the caller names, so there is no hidden
// double rounding.

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace teskal {

template <class T>
concept WholeNumber = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                      !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                      !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

class Decimal {
 public:
  // Decimals held exactly; quantities use 4 and money 2 of them.
  static constexpr int kScale = 6;

  constexpr Decimal() = default;
  // Whole numbers; characters and bool are not numbers.
  template <WholeNumber I>
  constexpr Decimal(I whole) : raw_(static_cast<Raw>(whole) * kOne) {}
  // Money never goes through binary floating point.
  template <std::floating_point F>
  Decimal(F) = delete;

  // `units` counted in 10^-scale: fromScaled(123456, 2) is 1234.56. scale 0..kScale.
  static Decimal fromScaled(std::int64_t units, int scale);

  // Text such as "1234.56", "-0.5", "+7", ".25", with blanks around allowed. The
  // point is the only decimal separator (a comma is not a number). More than
  // kScale decimals are rounded half away from zero. Empty, blank or malformed
  // text, or a value out of range, gives no value.
  static std::optional<Decimal> parse(std::string_view text);
  // Like parse, but throws std::invalid_argument for text that is not a number.
  static Decimal fromString(std::string_view text);

  // Shortest form: "1234.5", "-3", "0".
  std::string toString() const;
  // Exactly `decimals` decimals (0..18), rounded half away from zero: "1234.50".
  std::string toString(int decimals) const;

  // The whole part, decimals dropped (not rounded); throws std::overflow_error
  // when it does not fit.
  std::int64_t toInt64() const;

  Decimal round(int scale) const;     // half away from zero, scale 0..kScale
  Decimal truncate(int scale) const;  // toward zero, scale 0..kScale
  // Product and quotient rounded half away from zero to `scale` decimals (0..kScale).
  // div throws std::domain_error for a zero divisor.
  Decimal mul(const Decimal& other, int scale) const;
  Decimal div(const Decimal& other, int scale) const;
  // The exact product and quotient cut toward zero to `scale` decimals (0..kScale),
  // for figures that drop the digits that do not fit: 0.9999 × 0.0001 cut to 4 is
  // 0, where mul first rounds it to 0.0001. divTruncate throws like div.
  Decimal mulTruncate(const Decimal& other, int scale) const;
  Decimal divTruncate(const Decimal& other, int scale) const;

  bool isZero() const { return raw_ == 0; }
  bool isNegative() const { return raw_ < 0; }
  Decimal abs() const { return raw_ < 0 ? -*this : *this; }

  Decimal operator-() const;
  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;
  Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
  Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

  friend bool operator==(const Decimal&, const Decimal&) = default;
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    return a.raw_ < b.raw_   ? std::strong_ordering::less
           : a.raw_ > b.raw_ ? std::strong_ordering::greater
                             : std::strong_ordering::equal;
  }

 private:
  __extension__ using Raw = __int128;
  static constexpr Raw kOne = 1'000'000;

  static Decimal fromRaw(Raw raw) {
    Decimal d;
    d.raw_ = raw;
    return d;
  }

  Raw raw_ = 0;
};

}  // namespace teskal
