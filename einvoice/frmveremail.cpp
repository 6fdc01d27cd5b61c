/*
 * Builds the dialog in its constructor and ties it to one shared record. Opening the form copies
 * linkageFeEmail().email into the text box, and a click on cmd-salvar copies the box back and then
 * closes the form. Nothing reaches a database here.
 */
#include "einvoice/frmveremail.h"

#include "einvoice/einvoice_records.h"

namespace teskal::einvoice {

using namespace forms;

FRMVEREMAIL::FRMVEREMAIL() : Form("FRMVEREMAIL") {
  setCaption("Consulta datos Factura Electrónica");
  setSize(520, 130);
  setResizable(false);
  add<Label>("Lblhost", {12, 18, 100, 18}).setCaption("Email Cliente");
  add<TextBox>("TxtEmail", {115, 15, 390, 22})
      .setToolTip("DIrección del correo electrónico del cliente");
  auto& b = add<CommandButton>("cmd-salvar", {12, 55, 493, 36});
  b.setCaption("Actualizar");
  b.setToolTip("Actualizar correo en maestro de terceros");
  auto& plantilla = add<CommandButton>("btncolor", {12, 95, 90, 27});
  plantilla.setCaption("&Actualizar");
  plantilla.setVisible(false);

  // Look and text are set at Opened, not at construction, so the record must be filled before the
  // form is shown.
  on(Event::Opened, [this] {
    auto& b = button("cmd-salvar");
    b.setBackColor(button("btncolor").backColor());
    b.setForeColor(button("btncolor").foreColor());
    b.setFont(button("btncolor").font());
    // The record as it is, its blanks included.
    text("TxtEmail").setText(linkageFeEmail().email.str());
  });
  on("cmd-salvar", Event::Click, [this] {
    linkageFeEmail().email = text("TxtEmail").text();  // cut to 200, blank-padded
    close();
  });
}

}  // namespace teskal::einvoice
