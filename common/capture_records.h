#pragma once
// Records of the capture forms: what the voucher list opens the accounting
// voucher form for, and the capture the unsaved-capture chooser gives back.

#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// What the accounting voucher form is opened for.
struct LINKAGE_FRMMOVCAP_T : records::Record<LINKAGE_FRMMOVCAP_T> {
  static constexpr std::string_view kName = "LINKAGE-FRMMOVCAP";
  records::Text<1> modo;     // "N" new, "C" copy, any other a change
  records::Digits<11> id;    // the stored voucher's header id
  records::Digits<8> fecha;  // yyyymmdd; day "00" for a whole month
};
static_assert(records::widthOf<LINKAGE_FRMMOVCAP_T>() == 20);

// The accounting capture chosen in the chooser ("0000" and 14 digits: the
// id in 18 digits); written only when the user accepts.
struct LK_SALIDA_TEMPABIERTO_T : records::Record<LK_SALIDA_TEMPABIERTO_T> {
  static constexpr std::string_view kName = "LK-SALIDA-TEMPABIERTO";
  records::Digits<18> id;
};
static_assert(records::widthOf<LK_SALIDA_TEMPABIERTO_T>() == 18);

// The inventory capture forms' question (their origin word, "cpr") and the
// capture chosen; the caller presets the id to zero.
struct LK_SALIDA_TEMPABIERTO_INV_T : records::Record<LK_SALIDA_TEMPABIERTO_INV_T> {
  static constexpr std::string_view kName = "LK-SALIDA-TEMPABIERTO-INV";
  records::Text<5> origen;
  records::Digits<18> id;
};
static_assert(records::widthOf<LK_SALIDA_TEMPABIERTO_INV_T>() == 23);

inline LINKAGE_FRMMOVCAP_T& linkageFrmmovcap() { return records::bind<LINKAGE_FRMMOVCAP_T>(); }
inline LK_SALIDA_TEMPABIERTO_T& lkSalidaTempabierto() {
  return records::bind<LK_SALIDA_TEMPABIERTO_T>();
}
inline LK_SALIDA_TEMPABIERTO_INV_T& lkSalidaTempabiertoInv() {
  return records::bind<LK_SALIDA_TEMPABIERTO_INV_T>();
}

}  // namespace teskal
