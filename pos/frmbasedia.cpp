/*
 * Carries the opening cash from the shared record into TxtValor and back: opened fills the box,
 * aceptar checks it, stores it and closes.
 */
#include "pos/frmbasedia.h"

#include "common/records/pos_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/types.h"
#include "pos/dialogo_valor.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;

FRMBASEDIA::FRMBASEDIA() : Form("FRMBASEDIA") {
  controlesDialogoValor(*this, "Efectivo inicial en Caja", "Saldo Inicial Base Día");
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
  const auto& valor = text("TxtValor");
  // Returning here leaves both the record and the dialog as they were.
  if (!valorLegible(valor)) return;
  // Decimals are cut, not rounded, and the sign is dropped: -1500.678 is stored as 1500.67.
  const Decimal monto = valor.value().truncate(4).truncate(2).abs();
  lkBaseCaja().valor = monto;
  close();
}

}  // namespace teskal::pos
