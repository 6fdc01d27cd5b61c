/*
 * Each constructor binds its shared record and lays out the controls; the handlers then copy what
 * the control shows into that record. The id is copied on three events, the date on closing alone,
 * so a caller reads the answer once the dialog has closed.
 */
#include "fuel/frmpide.h"

#include "fuel/frmeds.h"

namespace teskal::fuel {

using namespace forms;

FRMPIDENIT::FRMPIDENIT() : Form("FRMPIDENIT") {
  setCaption("ID Tercero");
  setSize(330, 150);
  records::bind<LINKAGE_PIDE_NIT_T>();
  add<Shape>("CmShape2", {10, 10, 310, 36});
  add<Shape>("CmShape3", {10, 52, 310, 86});
  add<Label>("lbltitulo", {20, 18, 290, 22}).setCaption("DIGITE IDENTIFICACION");
  auto& nit = add<TextBox>("TXTNIT", {60, 64, 210, 24});
  nit.setNumeric("ZZZZZZZZZZZZZ9");
  nit.setToolTip("Digite el ID del tercero");
  nit.setValue(Decimal(0));
  add<Label>("CmStatic1", {40, 100, 270, 20}).setCaption("* NO incluya Dígito de Verificación");
  on("TXTNIT", Event::Return, &FRMPIDENIT::responder);
  on("TXTNIT", Event::LostFocus, &FRMPIDENIT::responder);
  // An id typed and left by closing the window at once is still taken here, even if no Return came
  // before.
  on(Event::Closed, &FRMPIDENIT::responder);
}

void FRMPIDENIT::responder() {
  linkagePideNit().nit = catorceDigitos(text("TXTNIT").value().truncate(0).toInt64());
}

FRMPIDEFECHA::FRMPIDEFECHA() : Form("FRMPIDEFECHA") {
  setCaption("Seleccionar Fecha");
  setSize(330, 150);
  records::bind<LINKAGE_PIDE_FECHA_T>();
  add<Shape>("CmShape2", {10, 10, 310, 36});
  add<Shape>("CmShape3", {10, 52, 310, 86});
  add<Label>("lbltitulo", {20, 18, 290, 22}).setCaption("SELECCIONE UNA FECHA");
  add<DatePicker>("date1", {90, 80, 150, 24});
  on(Event::Closed, [this] {
    const auto& d = datePicker("date1");
    // Ten characters and the end mark: 5 March 2026 becomes "2026/03/05", which fills the record's
    // ten-character field exactly.
    char t[11];
    std::snprintf(t, sizeof t, "%04d/%02d/%02d", d.year(), d.month(), d.day());
    linkagePideFecha().fecha = t;
  });
}

}  // namespace teskal::fuel
