/*
 * Edits a name held in the shared SAMPLEDESK_LINKAGE_T record. The Opened event copies the name
 * into the text box, and accepting writes it back with "S" before closing. Cancelling closes
 * without touching the record, so the "N" its caller put there stands.
 */
#include "samples/loader/frmdos.h"

#include "platform/forms/backend.h"
#include "samples/loader/sample_records.h"

namespace teskal::samples {

using namespace forms;

FRMDOS::FRMDOS() : Form("FRMDOS") {
  setCaption("Teskal - Ejemplo Dos");
  setSize(360, 140);
  add<Label>("LBL-NOMBRE", {16, 20, 80, 17}).setCaption("Nombre:");
  add<TextBox>("TXT-NOMBRE", {100, 16, 200, 21}).setMaxLength(20);
  auto& ok = add<CommandButton>("CMD-ACEPTAR", {100, 80, 100, 27});
  ok.setCaption("&Aceptar");
  ok.setDefault(true);
  add<CommandButton>("CMD-CANCELAR", {210, 80, 100, 27}).setCaption("&Cancelar");
  on(Event::Opened, &FRMDOS::opened);
  on("CMD-ACEPTAR", Event::Click, &FRMDOS::aceptar);
  on("CMD-CANCELAR", Event::Click, [this] { close(); });
}

void FRMDOS::opened() {
  text("TXT-NOMBRE").setText(records::bind<SAMPLEDESK_LINKAGE_T>().nombre.trimmed());
}

void FRMDOS::aceptar() {
  if (text("TXT-NOMBRE").text().empty()) {
    msgBox("Debe digitar el nombre", "Teskal - Valida Entrada", mb::kCritical);
    return;
  }
  // Reached only with a name typed; both fields are set before close() because the caller reads
  // them next.
  auto& rec = records::bind<SAMPLEDESK_LINKAGE_T>();
  rec.nombre = text("TXT-NOMBRE").text();
  rec.resultado = "S";
  close();
}

}  // namespace teskal::samples
