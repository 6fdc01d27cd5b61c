/*
 * Asks for one date, exchanged with the caller through linkageFeFecha: opening loads the picker
 * from that record, and the accept button writes the choice back, sets aceptado_ and closes.
 * Closing in another way changes neither.
 */
#include "einvoice/frmpidefecha.h"

#include "einvoice/einvoice_records.h"

namespace teskal::einvoice {

using namespace forms;

FRMPIDEFECHA::FRMPIDEFECHA() : Form("FRMPIDEFECHA") {
  setCaption("Captura Fecha Comprobante");
  setSize(250, 90);
  setResizable(false);
  add<Label>("Lblhost", {54, 19, 66, 22}).setCaption("Fecha");
  auto& fecha = add<DatePicker>("TxtFecha", {124, 19, 81, 22});
  fecha.setFormat("yyyyMMdd");
  fecha.setToolTip("Digite la fecha que desea en los comprobantes marcados");
  auto& b = add<CommandButton>("cmd-salvar", {81, 48, 88, 27});
  b.setCaption("Aceptar");
  b.setToolTip("Aceptar fecha para aplicar a comprobantes");
  b.setDefault(true);
  auto& plantilla = add<CommandButton>("btncolor", {12, 67, 109, 21});
  plantilla.setCaption("&Actualizar");
  plantilla.setVisible(false);

  on(Event::Opened, [this] {
    auto& b = button("cmd-salvar");
    // The hidden btncolor only lends its colours and font to the visible button.
    b.setBackColor(button("btncolor").backColor());
    b.setForeColor(button("btncolor").foreColor());
    b.setFont(button("btncolor").font());
    auto& f = datePicker("TxtFecha");
    // When the record's text is refused as a date, the picker starts on today.
    if (!f.setValue(linkageFeFecha().fecha.str())) f.setDate(Date::today());
  });
  on("cmd-salvar", Event::Click, [this] {
    linkageFeFecha().fecha = datePicker("TxtFecha").value();  // "yyyy/mm/dd"
    aceptado_ = true;
    close();
  });
}

}  // namespace teskal::einvoice
