#pragma once
// The records the customer order captures share with their dialogs: the
// production data of a line (FRMPEDIDOP1) and the measures of a line sold by
// measures (frmMedidas1).
#include "platform/records/records.h"

namespace teskal {

// LK-OTROS-PED: the stored order line (ten zeros for a new one), the product
// and its family; the dialog reads the family.
struct LK_OTROS_PED_T : records::Record<LK_OTROS_PED_T> {
  static constexpr std::string_view kName = "LK-OTROS-PED";
  records::Digits<10> linea;
  records::Text<20> producto;
  records::Text<20> familia;
};
static_assert(records::widthOf<LK_OTROS_PED_T>() == 50);

// LINKAGE-FORMATO-MEDIDAS: the tmp_detalle_med row of the line being typed
// (0 none yet, LK-MED-ID), what the dialog hands back when it closes (pieces,
// width and height as typed, the square metres that become the line's
// quantity) and the product's minimums the caller fills before each call.
struct LINKAGE_FORMATO_MEDIDAS_T : records::Record<LINKAGE_FORMATO_MEDIDAS_T> {
  static constexpr std::string_view kName = "LINKAGE-FORMATO-MEDIDAS";
  records::Num<11, 0> idMedidas;
  records::Digits<10> piezas;
  records::Num<14, 4> ancho;
  records::Num<14, 4> alto;
  records::Num<14, 4> m2;
  records::Num<14, 4> anchoMinimo;
  records::Num<14, 4> altoMinimo;
  records::Num<14, 4> areaMinima;
};
static_assert(records::widthOf<LINKAGE_FORMATO_MEDIDAS_T>() == 105);

inline LK_OTROS_PED_T& lkOtrosPed() { return records::bind<LK_OTROS_PED_T>(); }
inline LINKAGE_FORMATO_MEDIDAS_T& linkageFormatoMedidas() {
  return records::bind<LINKAGE_FORMATO_MEDIDAS_T>();
}

}  // namespace teskal
