/*
 * Greets through a class created by its id and hands a name to the dialog FRMDOS. The name and the
 * outcome pass between the two forms in one SAMPLEDESK_LINKAGE_T record, filled before the call
 * and read after it.
 */
#include "samples/loader/frmuno.h"

#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "samples/loader/sample_records.h"

namespace teskal::samples {

using namespace forms;

FRMUNO::FRMUNO() : Form("FRMUNO") {
  setCaption("Teskal - Ejemplo Uno");
  setSize(400, 180);
  add<Label>("LBL-NOMBRE", {16, 20, 80, 17}).setCaption("Nombre:");
  add<TextBox>("TXT-NOMBRE", {100, 16, 200, 21}).setMaxLength(20);
  add<Label>("LBL-RESULTADO", {16, 56, 360, 17});
  add<CommandButton>("CMD-SALUDAR", {16, 120, 110, 27}).setCaption("&Saludar");
  add<CommandButton>("CMD-DOS", {136, 120, 110, 27}).setCaption("&Formulario Dos");
  add<CommandButton>("CMD-SALIR", {256, 120, 110, 27}).setCaption("Sa&lir");
  on("CMD-SALUDAR", Event::Click, &FRMUNO::saludar);
  on("CMD-DOS", Event::Click, &FRMUNO::llamarDos);
  on("CMD-SALIR", Event::Click, [this] { close(); });
}

// The greeting comes from the library's class, created by its id.
void FRMUNO::saludar() {
  auto demo = objects::create("SAMPLEDESK.CLSDEMO");
  if (!demo) {
    msgBox(objects::lastObjectError(), "Teskal - Ejemplo", mb::kCritical);
    return;
  }
  // SALUDO takes a Text<20> and a Text<40> in that order, and invoke throws ObjectError for a
  // field of another width.
  records::Text<20> nombre(text("TXT-NOMBRE").text());
  records::Text<40> saludo;
  demo->invoke("SALUDO", {nombre, saludo});
  msgBox(saludo.trimmed(), "Teskal - Ejemplo", mb::kInformation);
}

void FRMUNO::llamarDos() {
  auto& rec = records::bind<SAMPLEDESK_LINKAGE_T>();
  rec.nombre = text("TXT-NOMBRE").text();
  // Closing FRMDOS by its cancel button or close box writes nothing, so this "N" is what marks a
  // cancel; without it an "S" left by an earlier call would pass for an acceptance.
  rec.resultado = "N";
  if (auto r = call("FRMDOS"); !r) {
    msgBox(r.message, "Teskal - Ejemplo", mb::kCritical);
    return;
  }
  if (rec.resultado == "S") {
    text("TXT-NOMBRE").setText(rec.nombre.trimmed());
    label("LBL-RESULTADO").setCaption("Aceptado: " + rec.nombre.trimmed());
  } else {
    label("LBL-RESULTADO").setCaption("Cancelado");
  }
}

}  // namespace teskal::samples
