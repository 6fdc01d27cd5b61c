#pragma once
// Small helpers the parts of FRMEMP share: fixed-position picker items and the
// numbers of numeric boxes.
#include <cstdint>
#include <string>
#include <string_view>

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

// Characters pos1..pos1+len-1 of an item, as a fixed-width item would hold them.
inline std::string posiciones(const std::string& item, std::size_t pos1, std::size_t len) {
  teskal::records::Text<512> t(item);
  return t.sub(pos1, len);
}

// A picker item of N characters, built by positions; kept without its trailing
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
  teskal::records::Text<N> t_;
};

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
