// The receipt's own Edit-menu copies into the field last entered, and the
// detail-account list (the field checks are every capture's:
// captura_tesoreria_campos.cpp).
#include "common/text_routines.h"
#include "platform/forms/backend.h"
#include "treasury/frmrdc.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

void FRMRDC::copiarDatoAnterior() {
  const struct {
    const char *codigo, *campo;
    std::string Anterior::*valor;
  } textos[] = {{"CTA", "TxtCta", &Anterior::cuenta},
                {"SUC", "TxtSuc", &Anterior::sucursal},
                {"CEN", "TxtCen", &Anterior::centro},
                {"PROY", "TxtProy", &Anterior::proyecto},
                {"CONC", "TxtConc", &Anterior::concepto}};
  for (const auto& t : textos)
    if (campo_ == t.codigo) text(t.campo).setText(anterior_.*t.valor);
  if (campo_ == "TER") text("TxtTer").setValue(Decimal(anterior_.tercero));
  if (campo_ == "VAL") text("TxtValor").setValue(anterior_.valor);
}

void FRMRDC::copiarDatoCabecera() {
  if (campo_ == "TER") text("TxtTer").setText(text("TxtRecDe").text());
  if (campo_ == "CONC") text("TxtConc").setText(text("TxtConcepto").text());
}

void FRMRDC::elegirCuentaDetalle() {
  const std::string item = common::relleno(combo("CboCtaDet").text(), 120);
  text("TxtCta").setText(sinBlancosFinales(item.substr(100, 20)));
  if (sinBlancosFinales(text("TxtCta").text()).empty()) return;
  campo_ = "CTA";
  VALIDA_CUENTA();
}

}  // namespace teskal::treasury
