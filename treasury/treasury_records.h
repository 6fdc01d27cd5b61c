#pragma once
// Records of the treasury library: what the voucher browser hands the capture
// form it calls, and the print format chosen in the format dialog.
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// What the treasury browser opens a capture form for.
struct LINKAGE_FRMMOVTES_T : records::Record<LINKAGE_FRMMOVTES_T> {
  static constexpr std::string_view kName = "LINKAGE-FRMMOVTES";
  records::Text<1> modo;     // "N" new, "M" change of the voucher given by id
  records::Digits<11> id;    // movctb_cab_YYYY.id; zeros for a new one
  records::Digits<8> fecha;  // yyyymmdd the capture starts from; day "00" possible
};
static_assert(records::widthOf<LINKAGE_FRMMOVTES_T>() == 20);

// "C" voucher format, "H" cheque format, " " no choice.
struct LINKAGE_TIPO_FORMATO_T : records::Record<LINKAGE_TIPO_FORMATO_T> {
  static constexpr std::string_view kName = "LINKAGE-TIPO-FORMATO";
  records::Text<1> formato;
};
static_assert(records::widthOf<LINKAGE_TIPO_FORMATO_T>() == 1);

inline LINKAGE_FRMMOVTES_T& linkageFrmmovtes() { return records::bind<LINKAGE_FRMMOVTES_T>(); }
inline LINKAGE_TIPO_FORMATO_T& linkageTipoFormato() {
  return records::bind<LINKAGE_TIPO_FORMATO_T>();
}

}  // namespace teskal
