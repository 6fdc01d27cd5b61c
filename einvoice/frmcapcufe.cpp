/*
 * Builds a small dialog around one text box and one default button. Opening copies the shared
 * record into the box, and the click copies the box back, so a caller must fill the record before
 * opening and read it after closing.
 */
#include "einvoice/frmcapcufe.h"

#include "einvoice/einvoice_records.h"

namespace teskal::einvoice {

using namespace forms;

FRMCAPCUFE::FRMCAPCUFE() : Form("FRMCAPCUFE") {
  setCaption("Consulta datos Factura Electrónica");
  setSize(832, 92);
  setResizable(false);
  add<Label>("Lblhost", {21, 19, 99, 22}).setCaption("CUFE/CUDE");
  add<TextBox>("TxtCufe", {124, 19, 700, 22})
      .setToolTip("Digite el CUFE o CUDE del documento electrónico a cargar");
  auto& b = add<CommandButton>("cmd-salvar", {21, 48, 802, 27});
  b.setCaption("Cargar documento electrónico");
  b.setToolTip("Cargar documento electrónico a sistema TeskalERP");
  b.setDefault(true);
  // Stays hidden: it only lends its colours and font to the visible button on opening.
  auto& plantilla = add<CommandButton>("btncolor", {430, -5, 35, 23});
  plantilla.setCaption("&Actualizar");
  plantilla.setVisible(false);

  on(Event::Opened, [this] {
    auto& b = button("cmd-salvar");
    b.setBackColor(button("btncolor").backColor());
    b.setForeColor(button("btncolor").foreColor());
    b.setFont(button("btncolor").font());
    text("TxtCufe").setText(linkageFeCufe().cufe.trimmed());
  });
  on("cmd-salvar", Event::Click, [this] {
    linkageFeCufe().cufe = text("TxtCufe").text();  // cut to 200, blank-padded
    // Set before closing, so the caller already finds it true once the form is gone.
    aceptado_ = true;
    close();
  });
}

}  // namespace teskal::einvoice
