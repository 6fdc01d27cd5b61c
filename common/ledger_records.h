#pragma once
// Records through which the voucher list opens the accounting voucher form
// and the unsaved-capture chooser gives back its choice.

#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// What the voucher form is opened for.
struct LINKAGE_FRMMOVCAP_T : records::Record<LINKAGE_FRMMOVCAP_T> {
  static constexpr std::string_view kName = "LINKAGE-FRMMOVCAP";
  records::Text<1> modo;     // "N" new, "C" copy, "M" change
  records::Digits<11> id;    // the stored voucher's header id
  records::Digits<8> fecha;  // yyyymmdd; day "00" for a whole month
};
static_assert(records::widthOf<LINKAGE_FRMMOVCAP_T>() == 20);

// The capture chosen in the unsaved-capture chooser: "0000" and its id;
// written only when the user accepts.
struct LK_SALIDA_TEMPABIERTO_T : records::Record<LK_SALIDA_TEMPABIERTO_T> {
  static constexpr std::string_view kName = "LK-SALIDA-TEMPABIERTO";
  records::Digits<4> relleno;
  records::Digits<14> id;
};
static_assert(records::widthOf<LK_SALIDA_TEMPABIERTO_T>() == 18);

inline LINKAGE_FRMMOVCAP_T& linkageFrmmovcap() { return records::bind<LINKAGE_FRMMOVCAP_T>(); }
inline LK_SALIDA_TEMPABIERTO_T& lkSalidaTempabierto() {
  return records::bind<LK_SALIDA_TEMPABIERTO_T>();
}

}  // namespace teskal
