/*
 * Turns the masked texts of grid cells, labels and date fields back into amounts, numbers and
 * dates, and writes dates as text; the functions share no state, and a text with no readable
 * amount or digit yields zero.
 */
#include "ledger/frmmovcap_celdas.h"

#include <cctype>
#include <cstdio>

#include "common/text/formafec.h"
#include "platform/records/fields.h"

namespace teskal::ledger::celdas {

Decimal montoDe(const std::string& texto, int decimales) {
  std::string limpio;
  for (char ch : texto)
    if (ch != '$' && ch != ',' && ch != ' ') limpio += ch;
  return Decimal::parse(limpio).value_or(Decimal()).abs().truncate(decimales);
}

std::int64_t numeroDe(const std::string& texto) {
  std::int64_t n = 0;
  for (char ch : texto)
    if (std::isdigit(static_cast<unsigned char>(ch)))
      n = (n % 100000000000000000LL) * 10 + (ch - '0');
  return n;
}

std::string conBarras(std::int64_t aaaammdd) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d/%02d/%02d", static_cast<int>(aaaammdd / 10000 % 10000),
                static_cast<int>(aaaammdd / 100 % 100), static_cast<int>(aaaammdd % 100));
  return t;
}

std::string anoPrimero(const std::string& fecha) {
  records::Text<10> f(fecha);
  // A third character that is no digit marks a day-first date: "27/03/2024" has a slash there,
  // "2024-03-27" a 2.
  if (fecha.size() >= 3 && !std::isdigit(static_cast<unsigned char>(fecha[2]))) FORMAFEC(f);
  return f.trimmed();
}

}  // namespace teskal::ledger::celdas
