#pragma once
// The air ticket dialog's question and answer (FRMTIQUETEA, called by name):
// the records the travel delivery note and the travel invoice fill and read.
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// The dialog's question: the ticket product of the line.
struct LINKAGE_AV_FORMA_T : records::Record<LINKAGE_AV_FORMA_T> {
  static constexpr std::string_view kName = "LINKAGE-AV-FORMA";
  records::Text<20> producto;
  records::Text<11> libre;
};
static_assert(records::widthOf<LINKAGE_AV_FORMA_T>() == 31);

// Its answer: the stored ticket's id, the provider (the line's principal)
// and the ticket's total; "S" once stored, "N" otherwise.
struct LINKAGE_AV_TKT_T : records::Record<LINKAGE_AV_TKT_T> {
  static constexpr std::string_view kName = "LINKAGE-AV-TKT";
  records::Digits<11> idTiquete;
  records::Digits<18> nitProveedor;
  records::Digits<18> total;  // 2 decimals
  records::Text<1> grabado;
};
static_assert(records::widthOf<LINKAGE_AV_TKT_T>() == 48);

inline LINKAGE_AV_FORMA_T& linkageAvForma() { return records::bind<LINKAGE_AV_FORMA_T>(); }
inline LINKAGE_AV_TKT_T& linkageAvTkt() { return records::bind<LINKAGE_AV_TKT_T>(); }

}  // namespace teskal
