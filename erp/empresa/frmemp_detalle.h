#pragma once
// Small helpers the parts of FRMEMP share: fixed-position picker items and the
// numbers of numeric boxes.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/text/list_items.h"
#include "platform/data/recordset.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace frmemp {

// The whole part of a numeric box's text, sign dropped; zero when it is blank
// or not a number.
inline std::uint64_t numero(std::string_view texto) {
  auto d = teskal::Decimal::parse(texto);
  if (!d) return 0;
  try {
    return static_cast<std::uint64_t>(d->abs().toInt64());
  } catch (const std::exception&) {
    return 0;
  }
}

using teskal::common::Item;
using teskal::common::posiciones;

template <std::size_t N>
void leer(const teskal::data::Recordset& rs, const char* columna, teskal::records::Text<N>& campo) {
  campo = rs[columna].str();
}
template <std::size_t N>
void leer(const teskal::data::Recordset& rs, const char* columna,
          teskal::records::Digits<N>& campo) {
  campo = rs[columna].int64();
}
inline void leer(const teskal::data::Recordset& rs, const char* columna, int& campo) {
  campo = static_cast<int>(rs[columna].int64());
}

}  // namespace frmemp
