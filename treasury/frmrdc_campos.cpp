// The detail fields: each master code checked as it is left or on Enter,
// the account opening the fields it asks for, the value from a base and a
// percentage, and the Edit menu acting on the field last entered.
#include "common/lookup_records.h"
#include "common/open_form.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "common/val_organizacion.h"
#include "common/valcen.h"
#include "common/valpuc.h"
#include "common/valter.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/forms/backend.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/frmrdc.h"
#include "treasury/frmrdc_textos.h"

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
