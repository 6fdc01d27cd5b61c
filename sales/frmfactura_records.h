#pragma once
// Records the invoice capture shares with the dialogs it calls by name: the
// caller presets them, the dialog fills them, the caller reads them once the
// dialog has closed. Unsigned amounts are digits with implied decimals
// (common::impliedValue).
#include <string_view>

#include "common/document_records.h"
#include "common/pos_records.h"  // LK-EFECTIVO
#include "platform/records/records.h"

namespace teskal {

// The weight of the line being entered, 1 unless the weight dialog set another.
struct LK_PESO_PRODUCTO_T : records::Record<LK_PESO_PRODUCTO_T> {
  static constexpr std::string_view kName = "LK-PESO-PRODUCTO";
  records::Num<18, 4> peso;
};
static_assert(records::widthOf<LK_PESO_PRODUCTO_T>() == 18);

// A line's value to spread over projects and mandates.
struct LK_MANDATO_T : records::Record<LK_MANDATO_T> {
  static constexpr std::string_view kName = "LK-MANDATO";
  records::Digits<11> tmpId;
  records::Digits<11> idDet;
  records::Digits<18> valor;  // 2 decimals
  records::Text<20> producto;
};
static_assert(records::widthOf<LK_MANDATO_T>() == 60);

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
  records::Digits<14> valor;      // 2 decimals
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

// The financing dialog's question and its accepted terms.
struct DATOS_FINANCIAR_T : records::Record<DATOS_FINANCIAR_T> {
  static constexpr std::string_view kName = "DATOS-FINANCIAR";
  records::Digits<14> valor;  // 2 decimals
  records::Digits<8> fecha;   // yyyymmdd
  records::Digits<2> otro;
};
static_assert(records::widthOf<DATOS_FINANCIAR_T>() == 24);

struct DATOS_FINANCIADO_T : records::Record<DATOS_FINANCIADO_T> {
  static constexpr std::string_view kName = "DATOS-FINANCIADO";
  records::Digits<14> inicial;  // 2 decimals
  records::Digits<4> cuotas;
  records::Digits<8> fecha;     // yyyymmdd
  records::Digits<8> tasa;      // 4 decimals
  records::Digits<14> cuota;    // 2 decimals
  records::Digits<14> interes;  // 2 decimals
  records::Digits<1> financiado;
};
static_assert(records::widthOf<DATOS_FINANCIADO_T>() == 63);

// Patient data of the health company kind; kept whole for the save.
struct LK_QUORVANTIS_T : records::Record<LK_QUORVANTIS_T> {
  static constexpr std::string_view kName = "LK-QUORVANTIS";
  records::Text<202> datos;
};
static_assert(records::widthOf<LK_QUORVANTIS_T>() == 202);

// Lines chosen from prior documents, and the group of delivery notes
// invoiced together; their dialogs give the layouts.
struct LK_LEGALIZA_T : records::Record<LK_LEGALIZA_T> {
  static constexpr std::string_view kName = "LK-LEGALIZA";
  records::Text<340> datos;
};
static_assert(records::widthOf<LK_LEGALIZA_T>() == 340);

struct LK_LEGALIZA_GRUREM_T : records::Record<LK_LEGALIZA_GRUREM_T> {
  static constexpr std::string_view kName = "LK-LEGALIZA-GRUREM";
  records::Text<36687> datos;
};
static_assert(records::widthOf<LK_LEGALIZA_GRUREM_T>() == 36687);

inline LK_PESO_PRODUCTO_T& lkPesoProducto() { return records::bind<LK_PESO_PRODUCTO_T>(); }
inline LK_MANDATO_T& lkMandato() { return records::bind<LK_MANDATO_T>(); }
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
inline DATOS_FINANCIAR_T& datosFinanciar() { return records::bind<DATOS_FINANCIAR_T>(); }
inline DATOS_FINANCIADO_T& datosFinanciado() { return records::bind<DATOS_FINANCIADO_T>(); }
inline LK_QUORVANTIS_T& lkQuorvantis() { return records::bind<LK_QUORVANTIS_T>(); }
inline LK_LEGALIZA_T& lkLegaliza() { return records::bind<LK_LEGALIZA_T>(); }
inline LK_LEGALIZA_GRUREM_T& lkLegalizaGrurem() { return records::bind<LK_LEGALIZA_GRUREM_T>(); }

}  // namespace teskal
