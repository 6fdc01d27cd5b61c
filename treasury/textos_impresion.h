#pragma once
// How treasury's vouchers print: the report program started by the form's
// data-exchange control with "KWX " and the data file's whole path, a blank
// path too (the program then opens with no file), a failed start untold (the
// disbursement's tells it). An error that is not the database's is left to
// the form, as every treasury action leaves it.
#include "common/report/imprimir_documento.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace teskal::treasury {

inline constexpr common::TextosImpresion kTextosImpresion{
    .titulo = "Teskal - Impresión de Documentos",
    .fallo = {},
    .sinClase = common::kSinComponenteImpresion};

// The start of the report program of `f`, a treasury form with its CmDDE1.
inline common::ArranqueReportes arranqueTesoreria(forms::Form& f, bool avisaSiNoInicia = false) {
  common::ArranqueReportes a = common::porControl(f.get<forms::DataExchange>("CmDDE1"));
  a.avisaSiNoInicia = avisaSiNoInicia;
  return a;
}

inline common::TextosImpresion textosImpresion(const common::ArranqueReportes& arranque) {
  common::TextosImpresion t = kTextosImpresion;
  t.arranque = &arranque;
  return t;
}

}  // namespace teskal::treasury
