#pragma once
// List and combo items that carry their codes at fixed character positions,
// as the forms build and read them ("0001 Bogotá" with the code in 1-4).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/records/fields.h"

namespace teskal::common {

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

}  // namespace teskal::common
