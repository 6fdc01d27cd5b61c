#pragma once
// Records the sales documents of more than one library (the invoice, the
// delivery note, the travel-agency documents, the returns, the order and the
// quotation) share with the dialogs they call by name: the weight prompt, the
// price list, the invoice discount, the administrator and below-cost
// authorisations and the surgery data. The caller presets them, the dialog
// fills them, the caller reads them once the dialog has closed. Unsigned
// amounts are digits with implied decimals (common::impliedValue).
#include <string_view>

#include "platform/records/records.h"

namespace teskal {

// The weight of the line being entered, 1 unless the weight dialog set another.
struct LK_PESO_PRODUCTO_T : records::Record<LK_PESO_PRODUCTO_T> {
  static constexpr std::string_view kName = "LK-PESO-PRODUCTO";
  records::Num<18, 4> peso;
};
static_assert(records::widthOf<LK_PESO_PRODUCTO_T>() == 18);

// A sale below cost: what the authorisation dialog shows and its answer.
struct DATOS_VALIDACOSTOVENTA_T : records::Record<DATOS_VALIDACOSTOVENTA_T> {
  static constexpr std::string_view kName = "DATOS-VALIDACOSTOVENTA";
  records::Digits<14> costo;   // 2 decimals
  records::Digits<14> precio;  // 2 decimals
  records::Text<1> respuesta;  // "S" authorised
};
static_assert(records::widthOf<DATOS_VALIDACOSTOVENTA_T>() == 29);

// "S" when the authorisation dialog accepted an administrator.
struct DATOS_AUTORIZA_ADMIN_T : records::Record<DATOS_AUTORIZA_ADMIN_T> {
  static constexpr std::string_view kName = "DATOS-AUTORIZA-ADMIN";
  records::Text<1> respuesta;
};
static_assert(records::widthOf<DATOS_AUTORIZA_ADMIN_T>() == 1);

// The invoice discount: percent and value. Never cleared by the capture.
struct LK_DESCUENTO_FACTURA_T : records::Record<LK_DESCUENTO_FACTURA_T> {
  static constexpr std::string_view kName = "LK-DESCUENTO-FACTURA";
  records::Digits<4> porcentaje;  // 2 decimals
  records::Num<14, 2> valor;      // signed
};
static_assert(records::widthOf<LK_DESCUENTO_FACTURA_T>() == 18);

// The price-list dialog's question (the product) and the list and price
// chosen; the caller presets list 1 and the line's price.
struct LK_LISTA_PRECIOS_T : records::Record<LK_LISTA_PRECIOS_T> {
  static constexpr std::string_view kName = "LK-LISTA-PRECIOS";
  records::Text<20> producto;
  records::Digits<2> lista;
  records::Digits<16> precio;  // 2 decimals
};
static_assert(records::widthOf<LK_LISTA_PRECIOS_T>() == 38);

// Patient data of the health company kind; kept whole for the save.
struct LK_QUORVANTIS_T : records::Record<LK_QUORVANTIS_T> {
  static constexpr std::string_view kName = "LK-QUORVANTIS";
  records::Text<202> datos;
};
static_assert(records::widthOf<LK_QUORVANTIS_T>() == 202);

inline LK_PESO_PRODUCTO_T& lkPesoProducto() { return records::bind<LK_PESO_PRODUCTO_T>(); }
inline DATOS_VALIDACOSTOVENTA_T& datosValidaCostoVenta() {
  return records::bind<DATOS_VALIDACOSTOVENTA_T>();
}
inline DATOS_AUTORIZA_ADMIN_T& datosAutorizaAdmin() {
  return records::bind<DATOS_AUTORIZA_ADMIN_T>();
}
inline LK_DESCUENTO_FACTURA_T& lkDescuentoFactura() {
  return records::bind<LK_DESCUENTO_FACTURA_T>();
}
inline LK_LISTA_PRECIOS_T& lkListaPrecios() { return records::bind<LK_LISTA_PRECIOS_T>(); }
inline LK_QUORVANTIS_T& lkQuorvantis() { return records::bind<LK_QUORVANTIS_T>(); }

}  // namespace teskal
