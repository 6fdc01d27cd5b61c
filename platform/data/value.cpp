/*
 * Builds the values that need a check or a change of kind: large unsigned numbers, exact decimals
 * and dates. The two factories test only the written shape, then keep the characters as given, so
 * text() returns them unchanged. Refused input throws before a Value is built.
 */
#include "platform/data/value.h"

#include <cctype>
#include <limits>

#include "platform/data/db_error.h"

namespace teskal::data {
namespace {

bool digits(std::string_view s, std::size_t from, std::size_t count) {
  if (from + count > s.size()) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

void Value::setUnsigned(std::uint64_t n) {
  if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    integer_ = static_cast<std::int64_t>(n);
  } else {
    // 9223372036854775808 is one past the int64 maximum, so it becomes text; integer_ stays 0 and
    // readers must go by kind().
    kind_ = Kind::Decimal;
    text_ = std::to_string(n);
  }
}

Value Value::decimal(std::string_view s) {
  std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  std::size_t whole = 0, fraction = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++whole;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++fraction;
  }
  // "5." and ".5" pass; "1e5" stops at the e, and "-." has no digit.
  if (i != s.size() || whole + fraction == 0)
    throw DbError::client(0, "Valor decimal inválido: \"" + std::string(s) + "\"");
  Value v;
  v.kind_ = Kind::Decimal;
  v.text_ = s;
  return v;
}

Value Value::date(std::string_view s) {
  // The size test guards the indexing, and both separators must match: "2024-01/05" is refused.
  const bool dateOk = s.size() >= 10 && digits(s, 0, 4) && (s[4] == '-' || s[4] == '/') &&
                      digits(s, 5, 2) && s[7] == s[4] && digits(s, 8, 2);
  const bool timeOk =
      s.size() == 10 || (s.size() == 19 && s[10] == ' ' && digits(s, 11, 2) && s[13] == ':' &&
                         digits(s, 14, 2) && s[16] == ':' && digits(s, 17, 2));
  if (!dateOk || !timeOk) throw DbError::client(0, "Fecha inválida: \"" + std::string(s) + "\"");
  Value v;
  v.kind_ = Kind::Date;
  v.text_ = s;
  return v;
}

}  // namespace teskal::data
