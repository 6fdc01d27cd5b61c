#pragma once
// A value bound to a "?" of a statement: null, text, whole number, exact
// decimal or date. Values never become part of the SQL text unquoted.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/records/decimal.h"

namespace teskal::data {

class Value {
 public:
  enum class Kind { Null, Text, Integer, Decimal, Date };

  Value() = default;  // NULL
  Value(std::nullptr_t) {}
  Value(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
  Value(std::string_view text) : kind_(Kind::Text), text_(text) {}
  Value(const char* text) : kind_(Kind::Text), text_(text) {}
  template <std::integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, char8_t>) Value(T n) : kind_(Kind::Integer) {
    if constexpr (std::same_as<T, bool>)
      integer_ = n ? 1 : 0;
    else if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(std::int64_t))
      // Beyond int64 it travels as an exact decimal.
      setUnsigned(static_cast<std::uint64_t>(n));
    else
      integer_ = static_cast<std::int64_t>(n);
  }

  Value(const Decimal& d) : kind_(Kind::Decimal), text_(d.toString()) {}

  // An exact decimal written with digits, an optional sign and point
  // ("-1234.50"); throws DbError on anything else.
  static Value decimal(std::string_view digits);
  // A date "yyyy-mm-dd", a date and time "yyyy-mm-dd hh:mm:ss", or the same
  // with "/" (as FORMAFEC leaves them); throws DbError on anything else.
  static Value date(std::string_view text);

  Kind kind() const { return kind_; }
  bool isNull() const { return kind_ == Kind::Null; }
  const std::string& text() const { return text_; }  // text, decimal or date
  std::int64_t integer() const { return integer_; }

 private:
  void setUnsigned(std::uint64_t n);

  Kind kind_ = Kind::Null;
  std::string text_;
  std::int64_t integer_ = 0;
};

}  // namespace teskal::data
