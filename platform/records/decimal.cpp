/*
 * Does exact decimal arithmetic on a 128-bit integer that counts units of 10^-kScale. Text and
 * scaled integers are brought to that one scale on the way in, so sums and differences work on the
 * raw integers directly. Products and quotients are computed in full and then rounded or cut once
 * to the scale asked for. The arithmetic operators, products and quotients check their 128-bit
 * steps and throw on overflow.
 */
#include "platform/records/decimal.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace teskal {

namespace {

__extension__ using Raw = __int128;
__extension__ using URaw = unsigned __int128;

Raw pow10(int n) {
  Raw p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

void checkScale(int scale) {
  if (scale < 0 || scale > Decimal::kScale) throw std::invalid_argument("Escala decimal inválida");
}

[[noreturn]] void overflow() {
  throw std::overflow_error("Valor fuera de rango en cálculo decimal");
}

// n / d rounded half away from zero (d != 0).
Raw divRound(Raw n, Raw d) {
  // The remainder has the sign of n, so both sizes are compared without signs. Comparing with ad -
  // ar avoids doubling ar, which could overflow: 5 / 2 leaves 1, 1 >= 1 holds, and 2 becomes 3; -5
  // / 2 gives -3.
  Raw q = n / d;
  Raw r = n % d;
  Raw ar = r < 0 ? -r : r;
  Raw ad = d < 0 ? -d : d;
  if (ar >= ad - ar) q += ((n < 0) != (d < 0)) ? -1 : 1;
  return q;
}

std::string digitsOf(URaw v) {
  // The largest unsigned 128-bit value has 39 digits. They are written from the end backwards.
  char buf[40];
  char* p = buf + sizeof buf;
  // The 128-bit division only for what does not fit in 64 bits: it is many
  // times slower, and nearly every amount fits.
  while (v > UINT64_MAX) {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  }
  auto w = static_cast<std::uint64_t>(v);
  // Runs at least once, so zero gives "0" and not an empty text.
  do {
    *--p = static_cast<char>('0' + static_cast<int>(w % 10));
    w /= 10;
  } while (w != 0);
  return std::string(p, buf + sizeof buf);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

Decimal Decimal::fromScaled(std::int64_t units, int scale) {
  checkScale(scale);
  // 150050 at scale 2 becomes 1500.5.
  return fromRaw(static_cast<Raw>(units) * pow10(kScale - scale));
}

// Accepts blanks around the number, one sign and a point as the separator. Returns nothing for
// other text, while fromString turns that into an exception.
std::optional<Decimal> Decimal::parse(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // 30 whole digits keep every sum of a few values inside 128 bits.
  constexpr int kMaxWhole = 30;
  Raw whole = 0;
  int wholeDigits = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    whole = whole * 10 + (text[i] - '0');
    // Leading zeros do not count towards the limit, because counting starts once the value is no
    // longer zero.
    if (whole != 0 && ++wholeDigits > kMaxWhole) return std::nullopt;
  }
  bool anyDigit = i > 0;
  Raw frac = 0;
  int fracDigits = 0;
  bool roundUp = false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    std::size_t start = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (fracDigits < kScale) {
        frac = frac * 10 + (text[i] - '0');
        ++fracDigits;
      } else if (i - start == static_cast<std::size_t>(kScale)) {
        // Only the first digit past kScale decides the rounding; later ones just have to be
        // digits.
        roundUp = text[i] >= '5';
      }
    }
    anyDigit = anyDigit || i > start;
  }
  // "5." and ".5" pass, while ".", an empty text and "1,5" do not.
  if (!anyDigit || i != text.size()) return std::nullopt;
  // The rounding unit is added to the joined value, so it can carry into the whole part. The sign
  // comes last, which rounds negatives away from zero as well.
  Raw raw = whole * kOne + frac * pow10(kScale - fracDigits) + (roundUp ? 1 : 0);
  return fromRaw(negative ? -raw : raw);
}

Decimal Decimal::fromString(std::string_view text) {
  auto d = parse(text);
  if (!d) throw std::invalid_argument("Valor numérico inválido: \"" + std::string(text) + "\"");
  return *d;
}

std::string Decimal::toString() const {
  // Nearly every figure fits in 64 bits: its text is written without the
  // 128-bit divisions (a grid of thousands of figures writes one a cell).
  if (raw_ >= INT64_MIN + 1 && raw_ <= INT64_MAX) {
    const auto r = static_cast<std::int64_t>(raw_);
    // The range test leaves out INT64_MIN, whose negation would not fit.
    const std::uint64_t m = static_cast<std::uint64_t>(r < 0 ? -r : r);
    constexpr auto uno = static_cast<std::uint64_t>(kOne);
    std::uint64_t fraccion = m % uno;
    char texto[32];
    char* p = texto;
    if (r < 0) *p++ = '-';
    p = std::to_chars(p, texto + sizeof texto, m / uno).ptr;
    if (fraccion != 0) {
      *p++ = '.';
      char cifras[kScale];
      for (int i = kScale - 1; i >= 0; --i, fraccion /= 10)
        cifras[i] = static_cast<char>('0' + fraccion % 10);
      // Trailing zeros are dropped. The loop stops because the fraction is not zero, so some digit
      // is not '0'.
      int n = kScale;
      while (cifras[n - 1] == '0') --n;
      p = std::copy(cifras, cifras + n, p);
    }
    return std::string(texto, p);
  }
  std::string s = toString(kScale);
  const std::size_t fin = s.find_last_not_of('0');
  // A whole number loses its point along with the zeros.
  s.resize(s[fin] == '.' ? fin : fin + 1);
  return s;
}

std::string Decimal::toString(int decimals) const {
  if (decimals < 0 || decimals > 18) throw std::invalid_argument("Cantidad de decimales inválida");
  // Places beyond kScale hold no information and are filled with zeros at the end.
  const int kept = decimals < kScale ? decimals : kScale;
  Raw units = divRound(raw_, pow10(kScale - kept));
  // Negating as unsigned is defined even for the lowest 128-bit value.
  URaw magnitude = units < 0 ? -static_cast<URaw>(units) : static_cast<URaw>(units);
  std::string digits = digitsOf(magnitude);
  // Pads so that a digit stands before the point: 5 units with 2 places become "005" and then
  // "0.05".
  if (digits.size() <= static_cast<std::size_t>(kept))
    digits.insert(0, static_cast<std::size_t>(kept) + 1 - digits.size(), '0');
  const std::size_t whole = digits.size() - static_cast<std::size_t>(kept);
  std::string out;
  out.reserve(digits.size() + static_cast<std::size_t>(decimals - kept) + 2);
  // The sign is taken after rounding, so -0.004 with 2 places gives "0.00" without a minus.
  if (units < 0) out += '-';
  out.append(digits, 0, whole);
  if (decimals > 0) {
    out += '.';
    out.append(digits, whole, std::string::npos);
    out.append(static_cast<std::size_t>(decimals - kept), '0');
  }
  return out;
}

std::int64_t Decimal::toInt64() const {
  // Drops the fraction toward zero: -2.7 gives -2.
  Raw whole = raw_ / kOne;
  if (whole > INT64_MAX || whole < INT64_MIN) overflow();
  return static_cast<std::int64_t>(whole);
}

Decimal Decimal::round(int scale) const {
  checkScale(scale);
  Raw step = pow10(kScale - scale);
  // Rounds to a multiple of the step and stays at the common scale: 2.345 at scale 2 gives 2.35.
  return fromRaw(divRound(raw_, step) * step);
}

Decimal Decimal::truncate(int scale) const {
  checkScale(scale);
  Raw step = pow10(kScale - scale);
  // Cuts toward zero, so -2.349 at scale 2 gives -2.34.
  return fromRaw(raw_ / step * step);
}

Decimal Decimal::mul(const Decimal& other, int scale) const {
  checkScale(scale);
  Raw product;
  if (__builtin_mul_overflow(raw_, other.raw_, &product)) overflow();
  // The product counts 10^-(2*kScale); round once to the asked scale.
  return fromRaw(divRound(product, pow10(2 * kScale - scale)) * pow10(kScale - scale));
}

Decimal Decimal::div(const Decimal& other, int scale) const {
  checkScale(scale);
  if (other.raw_ == 0) throw std::domain_error("División por cero");
  Raw numerator;
  // Both values carry the same factor, which cancels in the division, so only the asked scale is
  // multiplied in. At scale 2, 2 / 3 becomes 200 / 3, rounded to 67 units, or 0.67.
  if (__builtin_mul_overflow(raw_, pow10(scale), &numerator)) overflow();
  Raw units = divRound(numerator, other.raw_);
  Raw raw;
  if (__builtin_mul_overflow(units, pow10(kScale - scale), &raw)) overflow();
  return fromRaw(raw);
}

// Like mul but without rounding: 1.25 by 0.5 at scale 2 gives 0.62, where mul gives 0.63.
Decimal Decimal::mulTruncate(const Decimal& other, int scale) const {
  checkScale(scale);
  Raw product;
  if (__builtin_mul_overflow(raw_, other.raw_, &product)) overflow();
  // C++ integer division already cuts toward zero.
  return fromRaw(product / pow10(2 * kScale - scale) * pow10(kScale - scale));
}

Decimal Decimal::divTruncate(const Decimal& other, int scale) const {
  checkScale(scale);
  if (other.raw_ == 0) throw std::domain_error("División por cero");
  Raw numerator;
  if (__builtin_mul_overflow(raw_, pow10(scale), &numerator)) overflow();
  Raw raw;
  // At scale 2, 2 / 3 is cut to 66 units, or 0.66.
  if (__builtin_mul_overflow(numerator / other.raw_, pow10(kScale - scale), &raw)) overflow();
  return fromRaw(raw);
}

Decimal Decimal::operator-() const {
  Raw negated;
  // The lowest 128-bit value has no positive counterpart, so negation is checked too.
  if (__builtin_sub_overflow(Raw{0}, raw_, &negated)) overflow();
  return fromRaw(negated);
}

Decimal Decimal::operator+(const Decimal& other) const {
  Raw sum;
  if (__builtin_add_overflow(raw_, other.raw_, &sum)) overflow();
  return fromRaw(sum);
}

Decimal Decimal::operator-(const Decimal& other) const {
  Raw diff;
  if (__builtin_sub_overflow(raw_, other.raw_, &diff)) overflow();
  return fromRaw(diff);
}

}  // namespace teskal
