/*
 * Opens with an empty, focused box and waits for the release of the End key, which stores the text
 * in the shared lkClave() record and closes the form. Closing it any other way leaves the record
 * untouched, so a caller that did not clear it reads the earlier value.
 */
#include "erp/herramientas/frmpwdproceso.h"

#include "common/session/session_records.h"
#include "erp/erp_forms.h"

using namespace teskal;
using forms::Event;

FRMPWDPROCESO::FRMPWDPROCESO() : Form("FRMPWDPROCESO") {
  using namespace forms;
  setLibrary(erp::kLibrary);
  setCaption("Teskal - Contraseña del Proceso");
  setSize(300, 70);
  setResizable(false);
  add<Label>("LBL-CLAVE", {12, 24, 80, 18}).setCaption("Contraseña");
  auto& clave = add<TextBox>("TxtClave", {96, 20, 188, 24});
  clave.setPasswordChar('*');
  clave.setToolTip("Digite la contraseña del proceso y oprima <Fin> para continuar");
  on(Event::Opened, &FRMPWDPROCESO::opened);
  on("TxtClave", Event::KeyUp, &FRMPWDPROCESO::teclaLiberada);
}

void FRMPWDPROCESO::opened() {
  text("TxtClave").setText("");
  text("TxtClave").setFocus();
}

void FRMPWDPROCESO::teclaLiberada(forms::EventArgs& e) {
  if (e.keyCode == forms::vk::kEnd) SALVAR_DATOS();
}

void FRMPWDPROCESO::SALVAR_DATOS() {
  lkClave().clave = text("TxtClave").text();
  close();
}
