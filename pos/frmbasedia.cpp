#include "pos/frmbasedia.h"

#include "common/pos_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/types.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;

namespace {

// The record keeps 16 integer digits; the dialog writes the first two as zero.
const Decimal kTope = Decimal::fromString("100000000000000");

}  // namespace

FRMBASEDIA::FRMBASEDIA() : Form("FRMBASEDIA") {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption("Efectivo inicial en Caja");
  setSize(380, 130);
  setResizable(false);
  setBackColor(0xFFFFFF);
  auto& titulo = add<Label>("LblEPS", {20, 20, 340, 24});
  titulo.setCaption("Saldo Inicial Base Día");
  titulo.setFont({"DejaVu Sans", 12, true});
  titulo.setForeColor(0x1F4E79);
  auto& valor = add<TextBox>("TxtValor", {20, 56, 340, 32});
  valor.setNumeric("$$$,$$$,$$$,$$9.99");
  valor.setAlignment(Align::Right);
  valor.setFont({"DejaVu Sans", 14, true});
  valor.setToolTip("Digite el valor recibido en efectivo. Solo separe los decimales con un punto.");
  on(Event::Opened, &FRMBASEDIA::opened);
  on("TxtValor", Event::KeyUp, &FRMBASEDIA::aceptar);
}

void FRMBASEDIA::opened() {
  auto& valor = text("TxtValor");
  valor.setText(lkBaseCaja().valor.value().abs().toString(2));
  valor.setFocus();
  // What the cashier types replaces the amount shown.
  valor.selectAll();
}

void FRMBASEDIA::aceptar(forms::EventArgs& e) {
  if (e.keyCode != forms::vk::kEnd) return;
  const Decimal monto =
      Decimal::parse(text("TxtValor").text()).value_or(Decimal()).truncate(4).truncate(2).abs();
  if (monto >= kTope) {
    forms::msgBox("El valor de la base no puede pasar de 14 cifras enteras.",
                  "TeskalPOS - Base de Caja", forms::mb::kCritical);
    return;
  }
  lkBaseCaja().valor = monto;
  close();
}

}  // namespace teskal::pos
