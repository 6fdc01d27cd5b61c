#pragma once
// Small helpers the parts of PARTYFORM share: list items that carry their
// codes at fixed positions (common/text/list_items.h), and the numbers typed in
// numeric boxes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/list_items.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace teskal::party {

using common::Item;
using common::posiciones;

// The number typed in a box (thousands commas ignored); zero when blank or
// not a number.
inline Decimal valorTecleado(std::string_view texto) {
  std::string limpio;
  for (char c : texto)
    if (c != ',' && c != ' ') limpio += c;
  auto d = Decimal::parse(limpio);
  return d ? *d : Decimal();
}

// The same without its sign.
inline Decimal numeroTecleado(std::string_view texto) { return valorTecleado(texto).abs(); }

// The whole part of a number when it has at most `digitos` digits.
inline std::optional<std::uint64_t> entero(const Decimal& d, int digitos) {
  auto whole = d.truncate(0);
  std::uint64_t limite = 1;
  for (int i = 0; i < digitos; ++i) limite *= 10;
  if (!(whole < Decimal(static_cast<std::int64_t>(limite)))) return std::nullopt;
  return static_cast<std::uint64_t>(whole.toInt64());
}

}  // namespace teskal::party
