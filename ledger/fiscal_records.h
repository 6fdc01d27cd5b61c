#pragma once
// The fiscal reconciliation's question to the adjustments of one account:
// the balance year and the account (with its name, for the caller's own use);
// the adjustments form hands back the total of the account's stored lines.
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

struct LINKAGE_FISCAL_T : records::Record<LINKAGE_FISCAL_T> {
  static constexpr std::string_view kName = "LINKAGE-FISCAL";
  records::Digits<11> ano;
  records::Text<20> cuenta;
  records::Text<100> nombre;
  records::Num<18, 2> ajuste;
};
static_assert(records::widthOf<LINKAGE_FISCAL_T>() == 149);

inline LINKAGE_FISCAL_T& linkageFiscal() { return records::bind<LINKAGE_FISCAL_T>(); }

}  // namespace teskal
