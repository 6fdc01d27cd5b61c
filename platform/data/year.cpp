/*
 * Puts a checked year into SQL text or a table name. The integer forms turn the number into text,
 * so every year passes the same check. Substitution is one left-to-right scan whose state is the
 * open quote, and the year it writes is not scanned again.
 */
#include "platform/data/year.h"

#include <array>

#include "platform/data/db_error.h"

namespace teskal::data {
namespace {

constexpr std::array<std::string_view, 6> kPlaceholders = {"YYYY", "XXXX", "AAAA",
                                                           "ANOX", "XANO", "yyyy"};

std::string checkedYear(std::string_view y) {
  while (!y.empty() && y.front() == ' ') y.remove_prefix(1);
  while (!y.empty() && y.back() == ' ') y.remove_suffix(1);
  // With four digits on both sides, text order equals numeric order: "1899" sorts below "1900".
  // The loop below then refuses non-digits such as "2O26".
  bool ok = y.size() == 4 && y >= "1900";
  for (char c : y) ok = ok && c >= '0' && c <= '9';
  if (!ok) throw DbError::client(0, "Año Sin Tablas de Movimiento");
  return std::string(y);
}

}  // namespace

std::string substituteYear(std::string_view sql, std::string_view yearText) {
  const std::string year = checkedYear(yearText);
  std::string out;
  out.reserve(sql.size());
  char quote = 0;
  for (std::size_t i = 0; i < sql.size();) {
    const char c = sql[i];
    if (quote) {
      out += c;
      // A backslash carries the next character along, so the escaped quote in 'a\'YYYY' does not
      // close the literal.
      if (c == '\\' && i + 1 < sql.size()) {
        out += sql[i + 1];
        i += 2;
        continue;
      }
      if (c == quote) quote = 0;  // a doubled quote closes and reopens: same result
      ++i;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      out += c;
      ++i;
      continue;
    }
    bool replaced = false;
    for (std::string_view p : kPlaceholders) {
      if (sql.substr(i, p.size()) == p) {
        out += year;
        i += p.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += sql[i++];
  }
  return out;
}

std::string substituteYear(std::string_view sql, int year) {
  return substituteYear(sql, std::to_string(year));
}

std::string yearTable(std::string_view base, int year) {
  return std::string(base) + checkedYear(std::to_string(year));
}

}  // namespace teskal::data
