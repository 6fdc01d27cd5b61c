#pragma once
// Small helpers the parts of PARTYFORM share: list items that carry their
// codes at fixed positions, and the numbers typed in numeric boxes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace teskal::party {

// Characters pos1..pos1+len-1 of an item, as a 512-character item holds them.
inline std::string posiciones(std::string_view item, std::size_t pos1, std::size_t len) {
  records::Text<512> t(item);
  return t.sub(pos1, len);
}

// An item of N characters built by positions; kept without its trailing
// blanks, which the positions read back as blanks.
template <std::size_t N>
class Item {
 public:
  Item& poner(std::size_t pos1, std::size_t len, std::string_view valor) {
    t_.setSub(pos1, len, valor);
    return *this;
  }
  std::string texto() const { return t_.trimmed(); }

 private:
  records::Text<N> t_;
};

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
