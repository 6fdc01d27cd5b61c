/*
 * Turns a server error or warning number and its English text into a Spanish message for a form,
 * or into nothing when the number is not one of the six listed. from() pulls the column out of the
 * text, builds the sentence around a readable form of that name and keeps the raw name beside it.
 * text() makes the same readable form again to find it in the sentence and put the caption there,
 * so describe() and text() must quote the name alike.
 */
#include "platform/data/refused_value.h"

#include <utility>

namespace teskal::data {
namespace {

constexpr unsigned kDataTooLong = 1406;         // ER_DATA_TOO_LONG
constexpr unsigned kOutOfRange = 1264;          // ER_WARN_DATA_OUT_OF_RANGE
constexpr unsigned kDataTruncated = 1265;       // WARN_DATA_TRUNCATED
constexpr unsigned kWrongValue = 1292;          // ER_TRUNCATED_WRONG_VALUE
constexpr unsigned kWrongValueForField = 1366;  // ER_TRUNCATED_WRONG_VALUE_FOR_FIELD
constexpr unsigned kDivisionByZero = 1365;      // ER_DIVISION_BY_ZERO

// The column a server text names: "... for column 'x' at row 1" or
// "... for column `base`.`tabla`.`x` at row 1".
std::string columnOf(std::string_view text) {
  const std::size_t at = text.find("for column ");
  if (at == std::string_view::npos) return {};
  std::string_view rest = text.substr(at + 11);
  if (const std::size_t end = rest.find(" at row"); end != std::string_view::npos)
    rest = rest.substr(0, end);
  // Cuts after the last "`.`" but keeps the backtick that opens the column: `base`.`tabla`.`x`
  // leaves `x`, and the loops below strip it to x. A name in single quotes has no such separator
  // and passes whole.
  if (const std::size_t dot = rest.rfind("`.`"); dot != std::string_view::npos)
    rest = rest.substr(dot + 2);
  while (!rest.empty() && (rest.front() == '`' || rest.front() == '\'')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == '`' || rest.back() == '\'')) rest.remove_suffix(1);
  return std::string(rest);
}

// "mov_concepto" reads "Concepto", "lmov_vr_base" "Vr base": the column's
// prefix (its table's) dropped.
std::string readable(const std::string& column) {
  std::string name = column;
  // A name with no underscore, or whose first one is its last character, keeps its prefix, so
  // dropping it never leaves nothing: "mov_" gives "Mov ".
  if (const std::size_t under = name.find('_');
      under != std::string::npos && under + 1 < name.size())
    name.erase(0, under + 1);
  for (char& c : name)
    if (c == '_') c = ' ';
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
  return name;
}

std::string describe(unsigned number, bool badCharacters, std::string_view caption) {
  const std::string campo =
      caption.empty() ? std::string("de un campo") : "del campo \"" + std::string(caption) + "\"";
  switch (number) {
    case kDataTooLong:
      return "El texto " + campo + " es más largo de lo que admite";
    case kOutOfRange:
      return "El valor " + campo + " está fuera del rango permitido";
    case kDataTruncated:
      return "El valor " + campo +
             " no se puede guardar tal como está (tiene más decimales o caracteres de los que "
             "admite)";
    case kDivisionByZero:
      return "Un valor a guardar resulta de una división por cero";
    // Both wrong-value numbers, 1292 and 1366, end here; badCharacters tells malformed text from a
    // malformed number or date.
    default:
      return badCharacters ? "El texto " + campo + " tiene caracteres no válidos"
                           : "El valor " + campo + " no es válido";
  }
}

}  // namespace

RefusedValue::RefusedValue(unsigned number, std::string column, std::string description)
    : DbError("22", number, number == kDataTooLong ? "22001" : "22003", kStatusDataOverflow,
              std::move(description)),
      column_(std::move(column)) {}

std::optional<RefusedValue> RefusedValue::from(unsigned number, std::string_view serverText) {
  if (number != kDataTooLong && number != kOutOfRange && number != kDataTruncated &&
      number != kWrongValue && number != kWrongValueForField && number != kDivisionByZero)
    return std::nullopt;
  std::string column = columnOf(serverText);
  const bool badCharacters = serverText.find("string value") != std::string_view::npos;
  std::string description = describe(number, badCharacters, column.empty() ? "" : readable(column));
  return RefusedValue(number, std::move(column), std::move(description));
}

std::string RefusedValue::text(std::string_view caption) const {
  std::string t = description();
  if (column_.empty()) return t;
  const std::string named = "\"" + readable(column_) + "\"";
  // The division by zero sentence names no field, so nothing is found and it stays as it was.
  // Otherwise, with column mov_concepto and caption Detalle, "Concepto" becomes "Detalle", quotes
  // included.
  if (const std::size_t at = t.find(named); at != std::string::npos)
    t.replace(at, named.size(), "\"" + std::string(caption) + "\"");
  return t;
}

}  // namespace teskal::data
