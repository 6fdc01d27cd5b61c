#pragma once
// Records shared between the budget forms: the list hands the capture form
// the budget to show, the capture form hands the account pick the chart's
// year and its run, and the changes form the line to change.
#include <string_view>

#include "common/records/lookup_records.h"
#include "platform/records/records.h"

namespace teskal {

struct LINKAGE_FRMPRESUP_T : records::Record<LINKAGE_FRMPRESUP_T> {
  static constexpr std::string_view kName = "LINKAGE-FRMPRESUP";
  records::Text<1> modo;   // "N" new budget, "E" a stored one
  records::Digits<11> id;  // cab_id of presup_cab; zeros for a new budget
  records::Digits<4> ano;  // the budget's year
};
static_assert(records::widthOf<LINKAGE_FRMPRESUP_T>() == 16);

struct LINKAGE_PRESUP_ID_T : records::Record<LINKAGE_PRESUP_ID_T> {
  static constexpr std::string_view kName = "LINKAGE-PRESUP-ID";
  records::Digits<11> id_det;  // the line the changes form works on
};
static_assert(records::widthOf<LINKAGE_PRESUP_ID_T>() == 11);

inline LINKAGE_FRMPRESUP_T& linkageFrmpresup() { return records::bind<LINKAGE_FRMPRESUP_T>(); }
inline LINKAGE_PRESUP_ID_T& linkagePresupId() { return records::bind<LINKAGE_PRESUP_ID_T>(); }

}  // namespace teskal
