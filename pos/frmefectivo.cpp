#include "pos/frmefectivo.h"

#include "common/records/pos_records.h"
#include "common/validacion/validacion.h"
#include "platform/forms/types.h"
#include "pos/dialogo_valor.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;

FRMEFECTIVO::FRMEFECTIVO() : Form("FRMEFECTIVO") {
  controlesDialogoValor(*this, "Recibo pagos en efectivo", "Valor Recibido");
  on(Event::Opened, &FRMEFECTIVO::opened);
  on(Event::Closed, &FRMEFECTIVO::cerrado);
  on("TxtValor", Event::KeyUp, &FRMEFECTIVO::aceptar);
}

void FRMEFECTIVO::opened() {
  aceptado_ = false;
  auto& valor = text("TxtValor");
  valor.setText(common::impliedValue(lkEfectivo().valor, 2).toString(2));
  valor.setFocus();
  // What the cashier types replaces the amount shown.
  valor.selectAll();
}

void FRMEFECTIVO::aceptar(forms::EventArgs& e) {
  // A text that is no number is read as zero, which pays nothing.
  if (e.keyCode != forms::vk::kEnd) return;
  common::detail::setImplied(lkEfectivo().valor, text("TxtValor").value().truncate(4), 2);
  aceptado_ = true;
  close();
}

void FRMEFECTIVO::cerrado() {
  if (!aceptado_) lkEfectivo().valor = 0;
}

}  // namespace teskal::pos
