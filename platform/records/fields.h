#pragma once
// Fixed-width fields of shared records. Every field is an array of characters
// (code points), so a record made of fields is one run of characters: widths
// count characters whatever their UTF-8 length, and any position is reached
// directly. Values longer than a field are cut; shorter ones are filled (texts
// with blanks, numbers with leading zeros, keeping the low-order digits).

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/records/decimal.h"
#include "platform/records/utf8.h"

namespace teskal::records {

namespace detail {

void fillText(char32_t* chars, std::size_t width, std::string_view utf8);
std::size_t trimmedLength(const char32_t* chars, std::size_t width);
// Compares a field with a text as fixed-width texts compare: the shorter one is
// taken as blank-filled.
std::strong_ordering compareText(const char32_t* chars, std::size_t width, std::string_view utf8);
// Low-order `width` digits of `value`, zero-filled.
void fillDigits(char32_t* chars, std::size_t width, unsigned __int128 value);
// Numeric value of a run of digit characters; anything else counts as 0.
unsigned __int128 readDigits(const char32_t* chars, std::size_t width);
// Digits of a text (blanks around allowed); throws std::invalid_argument otherwise.
void fillDigitsFromText(char32_t* chars, std::size_t width, std::string_view text);
void checkRange(std::size_t pos1, std::size_t len, std::size_t width);

}  // namespace detail

// Blank-filled text of N characters.
template <std::size_t N>
struct Text {
  static_assert(N > 0);
  static constexpr std::size_t width = N;

  Text() { std::fill_n(c, N, U' '); }
  explicit Text(std::string_view utf8) { *this = utf8; }

  Text& operator=(std::string_view utf8) {
    detail::fillText(c, N, utf8);
    return *this;
  }
  Text& operator=(const char* utf8) { return *this = std::string_view(utf8); }
  Text& operator=(const std::string& utf8) { return *this = std::string_view(utf8); }
  // A move between texts of other widths, cut or blank-filled.
  template <std::size_t M>
  Text& operator=(const Text<M>& other) {
    if constexpr (M == N) {
      std::copy_n(other.c, N, c);
    } else {
      std::fill_n(c, N, U' ');
      std::copy_n(other.c, std::min(M, N), c);
    }
    return *this;
  }
  Text(const Text&) = default;
  Text& operator=(const Text&) = default;

  // All N characters as UTF-8.
  std::string str() const { return encodeUtf8(c, N); }
  // Up to the last non-blank character.
  std::string trimmed() const { return encodeUtf8(c, detail::trimmedLength(c, N)); }
  // Number of characters up to the last non-blank.
  std::size_t length() const { return detail::trimmedLength(c, N); }
  bool isBlank() const { return length() == 0; }

  char32_t& operator[](std::size_t i) { return c[i]; }
  char32_t operator[](std::size_t i) const { return c[i]; }

  // Characters pos1..pos1+len-1, counted from 1.
  std::string sub(std::size_t pos1, std::size_t len) const {
    detail::checkRange(pos1, len, N);
    return encodeUtf8(c + pos1 - 1, len);
  }
  void setSub(std::size_t pos1, std::size_t len, std::string_view utf8) {
    detail::checkRange(pos1, len, N);
    detail::fillText(c + pos1 - 1, len, utf8);
  }
  void clear() { std::fill_n(c, N, U' '); }

  friend bool operator==(const Text& a, std::string_view b) {
    return detail::compareText(a.c, N, b) == 0;
  }
  friend std::strong_ordering operator<=>(const Text& a, std::string_view b) {
    return detail::compareText(a.c, N, b);
  }
  friend bool operator==(const Text& a, const Text& b) { return std::equal(a.c, a.c + N, b.c); }

  char32_t c[N];
};

// Unsigned number of N digits, zero-filled.
template <std::size_t N>
struct Digits {
  static_assert(N > 0 && N <= 38);
  static constexpr std::size_t width = N;

  Digits() { std::fill_n(c, N, U'0'); }

  // A negative value loses its sign, as it does in an unsigned field.
  template <std::integral I>
  Digits& operator=(I value) {
    unsigned __int128 v;
    if constexpr (std::is_signed_v<I>) {
      v = value < 0 ? static_cast<unsigned __int128>(-static_cast<__int128>(value))
                    : static_cast<unsigned __int128>(value);
    } else {
      v = value;
    }
    detail::fillDigits(c, N, v);
    return *this;
  }
  // The whole part: decimals and sign dropped.
  Digits& operator=(const Decimal& value) { return *this = value.abs().truncate(0).toString(0); }
  // Digits as text, e.g. "00123" or " 123 ".
  Digits& operator=(std::string_view digits) {
    detail::fillDigitsFromText(c, N, digits);
    return *this;
  }
  Digits& operator=(const char* digits) { return *this = std::string_view(digits); }
  Digits& operator=(const std::string& digits) { return *this = std::string_view(digits); }

  std::uint64_t value() const requires(N <= 19) {
    return static_cast<std::uint64_t>(detail::readDigits(c, N));
  }
  std::string str() const { return encodeUtf8(c, N); }

  char32_t& operator[](std::size_t i) { return c[i]; }
  char32_t operator[](std::size_t i) const { return c[i]; }
  void clear() { std::fill_n(c, N, U'0'); }

  friend bool operator==(const Digits& a, const Digits& b) { return std::equal(a.c, a.c + N, b.c); }

  char32_t c[N];
};

namespace detail {
// Signed numbers carry their sign in the last digit: '@' + d for zero or
// positive, 'P' + d for negative. A plain digit there reads as positive.
void fillSigned(char32_t* chars, std::size_t width, int decimals, const Decimal& value);
Decimal readSigned(const char32_t* chars, std::size_t width, int decimals);
}  // namespace detail

// Signed number of N digits, Dec of them implied decimals (no point is written);
// the sign rides on the last digit. Extra decimals are dropped, as in a move.
template <std::size_t N, int Dec = 0>
struct Num {
  static_assert(N > 0 && N <= 30 && Dec >= 0 && Dec <= Decimal::kScale &&
                static_cast<std::size_t>(Dec) <= N);
  static constexpr std::size_t width = N;
  static constexpr int decimals = Dec;

  Num() { detail::fillSigned(c, N, Dec, Decimal()); }

  Num& operator=(const Decimal& value) {
    detail::fillSigned(c, N, Dec, value);
    return *this;
  }
  template <std::integral I>
  Num& operator=(I value) {
    return *this = Decimal(value);
  }

  Decimal value() const { return detail::readSigned(c, N, Dec); }
  std::string str() const { return encodeUtf8(c, N); }
  void clear() { *this = Decimal(); }

  friend bool operator==(const Num& a, const Num& b) { return a.value() == b.value(); }

  char32_t c[N];
};

template <std::size_t N>
using Signed = Num<N, 0>;

// Unsigned number of N digits, Dec of them implied decimals (no point is
// written), zero-filled: a magnitude, its sign and extra decimals dropped.
template <std::size_t N, int Dec = 0>
struct UNum {
  static_assert(N > 0 && N <= 18 && Dec >= 0 && Dec <= Decimal::kScale &&
                static_cast<std::size_t>(Dec) <= N);
  static constexpr std::size_t width = N;
  static constexpr int decimals = Dec;

  UNum() { std::fill_n(c, N, U'0'); }

  UNum& operator=(const Decimal& value) {
    const Decimal escalado = value.abs().truncate(Dec).mul(Decimal(potencia()), 0);
    detail::fillDigits(c, N, static_cast<unsigned __int128>(escalado.toInt64()));
    return *this;
  }
  template <std::integral I>
  UNum& operator=(I value) {
    return *this = Decimal(value);
  }

  Decimal value() const {
    return Decimal::fromScaled(static_cast<std::int64_t>(detail::readDigits(c, N)), Dec);
  }
  std::string str() const { return encodeUtf8(c, N); }
  void clear() { std::fill_n(c, N, U'0'); }

  friend bool operator==(const UNum& a, const UNum& b) { return a.value() == b.value(); }

  char32_t c[N];

 private:
  static constexpr std::int64_t potencia() {
    std::int64_t p = 1;
    for (int i = 0; i < Dec; ++i) p *= 10;
    return p;
  }
};

// Signed 32-bit binary number in four characters, each holding one byte
// (U+0000 to U+00FF), least significant byte first: the record keeps the
// four-byte layout of the binary field.
struct Binary32 {
  static constexpr std::size_t width = 4;

  Binary32() { std::fill_n(c, 4, U'\0'); }

  Binary32& operator=(std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) c[i] = static_cast<char32_t>((u >> (8 * i)) & 0xFF);
    return *this;
  }
  std::int32_t value() const {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(c[i] & 0xFF) << (8 * i);
    return static_cast<std::int32_t>(u);
  }
  void clear() { *this = 0; }

  friend bool operator==(const Binary32& a, const Binary32& b) { return a.value() == b.value(); }

  char32_t c[4];
};

}  // namespace teskal::records
