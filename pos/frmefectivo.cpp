#include "pos/frmefectivo.h"

#include "common/pos_records.h"
#include "common/validacion.h"
#include "platform/forms/types.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;

FRMEFECTIVO::FRMEFECTIVO() : Form("FRMEFECTIVO") {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption("Recibo pagos en efectivo");
  setSize(380, 130);
  setResizable(false);
  setBackColor(0xFFFFFF);
  auto& titulo = add<Label>("LblEPS", {20, 20, 340, 24});
  titulo.setCaption("Valor Recibido");
  titulo.setFont({"DejaVu Sans", 12, true});
  titulo.setForeColor(0x1F4E79);
  auto& valor = add<TextBox>("TxtValor", {20, 56, 340, 32});
  valor.setNumeric("$$$,$$$,$$$,$$9.99");
  valor.setAlignment(Align::Right);
  valor.setFont({"DejaVu Sans", 14, true});
  valor.setToolTip("Digite el valor recibido en efectivo. Solo separe los decimales con un punto.");
  on(Event::Opened, &FRMEFECTIVO::opened);
  on(Event::Closed, &FRMEFECTIVO::cerrado);
  on("TxtValor", Event::KeyUp, &FRMEFECTIVO::aceptar);
}

void FRMEFECTIVO::opened() {
  aceptado_ = false;
  auto& valor = text("TxtValor");
  valor.setText(common::impliedValue(lkEfectivo().valor, 2).toString(2));
  valor.setFocus();
  valor.selectAll();
}

void FRMEFECTIVO::aceptar(forms::EventArgs& e) {
  if (e.keyCode != forms::vk::kEnd) return;
  common::detail::setImplied(lkEfectivo().valor, text("TxtValor").value().truncate(4), 2);
  aceptado_ = true;
  close();
}

void FRMEFECTIVO::cerrado() {
  if (!aceptado_) lkEfectivo().valor = 0;
}

}  // namespace teskal::pos
