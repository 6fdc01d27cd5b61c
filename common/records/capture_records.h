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

// Inventory desk: the count document the count form shows (zeros: a new
// one), and the label-format picker's question ("BARRAS") and answer (blank
// when nothing was chosen).
struct LINKAGE_FISICO_T : records::Record<LINKAGE_FISICO_T> {
  static constexpr std::string_view kName = "LINKAGE-FISICO";
  records::Digits<11> id;
};
static_assert(records::widthOf<LINKAGE_FISICO_T>() == 11);

struct LINKAGE_FORMATOS_T : records::Record<LINKAGE_FORMATOS_T> {
  static constexpr std::string_view kName = "LINKAGE-FORMATOS";
  records::Text<20> tipo;
  records::Text<256> formato;
};
static_assert(records::widthOf<LINKAGE_FORMATOS_T>() == 276);

inline LINKAGE_FISICO_T& linkageFisico() { return records::bind<LINKAGE_FISICO_T>(); }
inline LINKAGE_FORMATOS_T& linkageFormatos() { return records::bind<LINKAGE_FORMATOS_T>(); }

// Purchase capture: the product whose six sale prices the price-list dialog
// shows, and the list the user last moved to with its price. The invoice
// capture binds "LK-LISTA-PRECIOS" with its own layout, hence the name.
struct LK_LISTA_PRECIOS_INV_T : records::Record<LK_LISTA_PRECIOS_INV_T> {
  static constexpr std::string_view kName = "LK-LISTA-PRECIOS-INV";
  records::Text<20> producto;
  records::Digits<2> lista;    // 01 to 06
  records::Digits<16> precio;  // 2 decimals
};
static_assert(records::widthOf<LK_LISTA_PRECIOS_INV_T>() == 38);

inline LK_LISTA_PRECIOS_INV_T& lkListaPreciosInv() {
  return records::bind<LK_LISTA_PRECIOS_INV_T>();
}

}  // namespace teskal
