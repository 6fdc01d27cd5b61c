#pragma once
// Records the documents of more than one library share with the dialogs they
// call by name (the serial and lot pickers, the delivery data): the caller
// presets them, the dialog fills them, the caller reads them once the dialog
// has closed.
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// The serial or lot picker's question and answer. `seleccion` is the key under
// which the picker leaves the pick in tmp_sel_ser or tmp_sel_lot.
struct LK_SERIE_T : records::Record<LK_SERIE_T> {
  static constexpr std::string_view kName = "LK-SERIE";
  records::Text<20> producto;
  records::Text<100> nombre;
  records::Digits<4> bodega;
  records::Digits<12> cantidad;  // whole units
  records::Digits<10> tmpId;
  records::Digits<10> idDet;
  records::Text<1> aceptado;  // "N" on the way in, "S" when the user accepted
  records::Digits<10> reservado;
  records::Text<50> seleccion;
};
static_assert(records::widthOf<LK_SERIE_T>() == 217);

struct LK_LOTE_T : records::Record<LK_LOTE_T> {
  static constexpr std::string_view kName = "LK-LOTE";
  records::Text<20> producto;
  records::Text<100> nombre;
  records::Digits<4> bodega;
  records::Digits<12> cantidad;
  records::Digits<10> tmpId;
  records::Digits<10> idDet;
  records::Text<1> aceptado;
  records::Digits<10> reservado;
  records::Text<50> seleccion;
};
static_assert(records::widthOf<LK_LOTE_T>() == 217);

// The voucher year, for the lot picker.
struct LK_ANO_COM_T : records::Record<LK_ANO_COM_T> {
  static constexpr std::string_view kName = "LK-ANO-COM";
  records::Digits<4> ano;
};
static_assert(records::widthOf<LK_ANO_COM_T>() == 4);

// Delivery data of a document (an invoice, a goods issue).
struct LK_ENTREGAR_A_T : records::Record<LK_ENTREGAR_A_T> {
  static constexpr std::string_view kName = "LK-ENTREGAR-A";
  records::Digits<18> cliente;
  records::Text<100> empresa;
  records::Text<100> contacto;
  records::Text<100> direccion;
  records::Text<50> telefono;
  records::Text<50> ciudad;
  records::Text<10> fecha;  // yyyy/mm/dd
  records::Text<5> hora;    // hh:mm
  records::Text<100> comentarios;
  records::Text<100> conductor;
  records::Text<20> placa;
};
static_assert(records::widthOf<LK_ENTREGAR_A_T>() == 653);

// The kit whose assembled units the kit picker lists, and the unit chosen
// (its kit number; blank when none). Shared by the sales and stock captures.
struct LINKAGE_TRASLADO_KIT_T : records::Record<LINKAGE_TRASLADO_KIT_T> {
  static constexpr std::string_view kName = "LINKAGE-TRASLADO-KIT";
  records::Text<20> kit;
  records::Text<20> numero;
};
static_assert(records::widthOf<LINKAGE_TRASLADO_KIT_T>() == 40);

// The quantity the quantity prompt hands back: 12 integer digits and 2
// implied decimals, no sign (12.5 is "00000000001250").
struct LINKAGE_CANTIDAD_T : records::Record<LINKAGE_CANTIDAD_T> {
  static constexpr std::string_view kName = "LINKAGE-CANTIDAD";
  records::Digits<14> cantidad;
};
static_assert(records::widthOf<LINKAGE_CANTIDAD_T>() == 14);

// The exact quantity of the line LK-LOTE hands a receipt's lot dialog, which
// LK-LOTE carries in whole units only: a capture whose lines take fractions
// (2.5 kg) presets it with LK-LOTE and clears it once the dialog has closed.
struct LK_LOTE_CANTIDAD_T : records::Record<LK_LOTE_CANTIDAD_T> {
  static constexpr std::string_view kName = "LK-LOTE-CANTIDAD";
  records::Num<16, 4> cantidad;
};
static_assert(records::widthOf<LK_LOTE_CANTIDAD_T>() == 16);

inline LINKAGE_CANTIDAD_T& linkageCantidad() { return records::bind<LINKAGE_CANTIDAD_T>(); }
inline LINKAGE_TRASLADO_KIT_T& linkageTrasladoKit() {
  return records::bind<LINKAGE_TRASLADO_KIT_T>();
}
inline LK_SERIE_T& lkSerie() { return records::bind<LK_SERIE_T>(); }
inline LK_LOTE_T& lkLote() { return records::bind<LK_LOTE_T>(); }
inline LK_LOTE_CANTIDAD_T& lkLoteCantidad() { return records::bind<LK_LOTE_CANTIDAD_T>(); }
inline LK_ANO_COM_T& lkAnoCom() { return records::bind<LK_ANO_COM_T>(); }
inline LK_ENTREGAR_A_T& lkEntregarA() { return records::bind<LK_ENTREGAR_A_T>(); }

// What a receipt's lots add up to: LK-LOTE-CANTIDAD's quantity when it was
// given for this line (its whole part is LK-LOTE's), else LK-LOTE's units.
inline Decimal cantidadLote() {
  const Decimal entera(static_cast<long long>(lkLote().cantidad.value()));
  const Decimal exacta = lkLoteCantidad().cantidad.value();
  return exacta > Decimal() && exacta.truncate(0) == entera ? exacta : entera;
}

}  // namespace teskal
