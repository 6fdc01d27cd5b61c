#pragma once
// The customer-order line whose production information the order forms ask
// for (FRMPEDIDOP1): the saved line's id, its product and the product's
// family, whose parameters are the questions asked.
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

struct LK_OTROS_PED_T : records::Record<LK_OTROS_PED_T> {
  static constexpr std::string_view kName = "LK-OTROS-PED";
  records::Digits<10> detId;
  records::Text<20> producto;
  records::Text<20> familia;
};
static_assert(records::widthOf<LK_OTROS_PED_T>() == 50);

inline LK_OTROS_PED_T& lkOtrosPed() { return records::bind<LK_OTROS_PED_T>(); }

}  // namespace teskal
