/*
 * Lays out a read-only, scrolling text box and fills it from linkageVerSoap().texto when the form
 * opens, so that record must hold the answer before the form is shown; nothing is written back.
 */
#include "einvoice/frmversoap.h"

#include "einvoice/einvoice_records.h"

namespace teskal::einvoice {

using namespace forms;

FRMVERSOAP::FRMVERSOAP() : Form("FRMVERSOAP") {
  setCaption("Respuesta XML DIAN");
  setSize(760, 560);
  add<Shape>("CmShape1", {10, 8, 740, 30});
  auto& t = add<Label>("LblXML", {20, 14, 600, 18});
  t.setCaption("RESPUESTA XML DIAN");
  t.setFontBold(true);
  add<Shape>("CmShape2", {10, 44, 740, 506});
  auto& caja = add<TextBox>("TxtSoap", {16, 50, 728, 494});
  caja.setMultiLine(true);
  caja.setScrollBars(true);
  caja.setReadOnly(true);
  // The record as it is, its blanks included.
  on(Event::Opened, [this] { text("TxtSoap").setText(linkageVerSoap().texto.str()); });
}

}  // namespace teskal::einvoice
