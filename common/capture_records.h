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

// What the sales browser opens a capture form for.
struct LINKAGE_FRMMOVVEN_T : records::Record<LINKAGE_FRMMOVVEN_T> {
  static constexpr std::string_view kName = "LINKAGE-FRMMOVVEN";
  records::Text<1> modo;     // "N" new, "M" change of the document given by id
  records::Digits<11> id;    // cab_id of the year's sales header; zeros for a new one
  records::Digits<8> fecha;  // yyyymmdd the capture starts with; day "00" for a whole month
};
static_assert(records::widthOf<LINKAGE_FRMMOVVEN_T>() == 20);

// The user's rights on sale prices 5 and 6, "S" allowed or "N" refused.
struct LK_PERMISO_PRECIOS_T : records::Record<LK_PERMISO_PRECIOS_T> {
  static constexpr std::string_view kName = "LK-PERMISO-PRECIOS";
  records::Text<1> precio5;
  records::Text<1> precio6;
};
static_assert(records::widthOf<LK_PERMISO_PRECIOS_T>() == 2);

inline LINKAGE_FRMMOVVEN_T& linkageFrmmovven() { return records::bind<LINKAGE_FRMMOVVEN_T>(); }
inline LK_PERMISO_PRECIOS_T& lkPermisoPrecios() { return records::bind<LK_PERMISO_PRECIOS_T>(); }
inline LINKAGE_FRMMOVCAP_T& linkageFrmmovcap() { return records::bind<LINKAGE_FRMMOVCAP_T>(); }
inline LK_SALIDA_TEMPABIERTO_T& lkSalidaTempabierto() {
  return records::bind<LK_SALIDA_TEMPABIERTO_T>();
}
inline LK_SALIDA_TEMPABIERTO_INV_T& lkSalidaTempabiertoInv() {
  return records::bind<LK_SALIDA_TEMPABIERTO_INV_T>();
}

// --- invoice lines: pickers and dialogs of a line

// A line handed to the serial or lot picker ("LK-SERIE", "LK-LOTE"). The
// picker leaves the chosen rows in tmp_sel_ser or tmp_sel_lot under `clave`,
// unique per pick, and sets `resultado` to "S" when the user accepts.
struct LK_SERIE_T : records::Record<LK_SERIE_T> {
  static constexpr std::string_view kName = "LK-SERIE";
  records::Text<20> producto;
  records::Text<100> nombre;
  records::Digits<4> bodega;
  records::Digits<12> cantidad;  // whole units, no sign
  records::Digits<10> tmpId;     // 0 for a capture without lines yet
  records::Digits<10> idDet;     // 0 for a new line
  records::Text<1> resultado;
  records::Digits<10> reservado;
  records::Text<50> clave;
};
static_assert(records::widthOf<LK_SERIE_T>() == 217);

// Cost and net unit value shown by "FrmVCostoVenta"; `respuesta` "S" when
// an administrator authorised the sale at or below cost.
struct DATOS_VALIDACOSTOVENTA_T : records::Record<DATOS_VALIDACOSTOVENTA_T> {
  static constexpr std::string_view kName = "DATOS-VALIDACOSTOVENTA";
  records::Digits<14> costo;  // 2 decimals
  records::Digits<14> valor;  // 2 decimals
  records::Text<1> respuesta;
};
static_assert(records::widthOf<DATOS_VALIDACOSTOVENTA_T>() == 29);

// A line's value handed to the distribution dialog "FRMSmandato1".
struct LK_MANDATO_T : records::Record<LK_MANDATO_T> {
  static constexpr std::string_view kName = "LK-MANDATO";
  records::Digits<11> tmpId;
  records::Digits<11> idDet;
  records::Digits<18> valor;  // 2 decimals
  records::Text<20> producto;
};
static_assert(records::widthOf<LK_MANDATO_T>() == 60);

inline LK_SERIE_T& lkSerie() { return records::bind<LK_SERIE_T>(); }
inline LK_SERIE_T& lkLote() { return records::bind<LK_SERIE_T>("LK-LOTE"); }
inline DATOS_VALIDACOSTOVENTA_T& datosValidaCostoVenta() {
  return records::bind<DATOS_VALIDACOSTOVENTA_T>();
}
inline LK_MANDATO_T& lkMandato() { return records::bind<LK_MANDATO_T>(); }

}  // namespace teskal
