#pragma once
// A value the server refused to store as given: a text longer than its
// column, a number out of its column's range or with more decimals than it
// keeps, malformed text (not UTF-8) or a malformed number or date. Every
// session runs in strict mode (kSqlMode), so the server refuses what it would
// otherwise cut, and a write it answers with a warning (a note included:
// spaces cut off a text, a time off a date) is refused by the connection
// too, with nothing of it kept: a write outside a transaction runs in one of
// its own for that. The one note that is no refusal is a number with more
// decimals than its DECIMAL column keeps: the table rounds it half away from
// zero to its scale (4.3257 into two decimals is 4.33), and callers leave
// that rounding to it.
//
//   catch (const data::RefusedValue& e): msgBox(e.text(captionOf(e.column())), ...)
//   catch (const data::DbError& e): its description() names the field by its
//                                   column name made readable ("Concepto")
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/db_error.h"

namespace teskal::data {

// The mode of every session. Grouping stays as it was: queries put
// non-grouped columns beside GROUP BY, so ONLY_FULL_GROUP_BY is off.
inline constexpr const char* kSqlMode =
    "STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION";

// The status of a value that does not fit its field as given.
inline constexpr std::int32_t kStatusDataOverflow = static_cast<std::int32_t>(0x80040E57);

class RefusedValue : public DbError {
 public:
  // The server's failure or warning `number` with its text, when it is a
  // refused value; its description names the field by its column name made
  // readable ("mov_concepto" reads "Concepto").
  static std::optional<RefusedValue> from(unsigned number, std::string_view serverText);

  // The column the value was meant for, as the server names it (blank when
  // the server named none): the caller puts its caption on it.
  const std::string& column() const { return column_; }
  // The description with the field's caption as the form shows it.
  std::string text(std::string_view caption) const;

 private:
  RefusedValue(unsigned number, std::string column, std::string description);
  std::string column_;
};

}  // namespace teskal::data
