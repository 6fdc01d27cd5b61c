#pragma once
// Records the invoice capture alone shares with the dialogs it calls by name
// (the records other sales documents share too are in common/): the caller
// presets them, the dialog fills them, the caller reads them once the dialog
// has closed. Unsigned amounts are digits with implied decimals
// (common::impliedValue).
#include <string_view>

#include "common/records/document_records.h"
#include "common/records/pos_records.h"  // LK-EFECTIVO
#include "common/records/sales_dialog_records.h"
#include "platform/records/records.h"

namespace teskal {

// A line's value to spread over projects and mandates.
struct LK_MANDATO_T : records::Record<LK_MANDATO_T> {
  static constexpr std::string_view kName = "LK-MANDATO";
  records::Digits<11> tmpId;
  records::Digits<11> idDet;
  records::Digits<18> valor;  // 2 decimals
  records::Text<20> producto;
};
static_assert(records::widthOf<LK_MANDATO_T>() == 60);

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

inline LK_MANDATO_T& lkMandato() { return records::bind<LK_MANDATO_T>(); }
inline DATOS_FINANCIAR_T& datosFinanciar() { return records::bind<DATOS_FINANCIAR_T>(); }
inline DATOS_FINANCIADO_T& datosFinanciado() { return records::bind<DATOS_FINANCIADO_T>(); }
inline LK_LEGALIZA_T& lkLegaliza() { return records::bind<LK_LEGALIZA_T>(); }
inline LK_LEGALIZA_GRUREM_T& lkLegalizaGrurem() { return records::bind<LK_LEGALIZA_GRUREM_T>(); }

}  // namespace teskal
