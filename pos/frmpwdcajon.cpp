/*
 * Asks for a password in a one-box dialog and hands the typed text to the caller through
 * lkClave(), without judging it here.
 */
#include "pos/frmpwdcajon.h"

#include "common/session/session_records.h"
#include "platform/forms/types.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;

FRMPWDCAJON::FRMPWDCAJON() : Form("FRMPWDCAJON") {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption("Contraseña Apertura de Cajón Monedero");
  setSize(380, 130);
  setResizable(false);
  setBackColor(0xFFFFFF);
  auto& titulo = add<Label>("LblEPS", {20, 20, 340, 24});
  titulo.setCaption("Contraseña");
  titulo.setFont({"DejaVu Sans", 12, true});
  titulo.setForeColor(0x1F4E79);
  auto& clave = add<TextBox>("TxtClave", {20, 56, 340, 32});
  clave.setMaxLength(20);
  clave.setPasswordChar('*');
  clave.setToolTip("Digite la contraseña autorizada para abrir el cajón monedero");
  // The box is emptied at each opening, so a form shown again does not keep the password typed
  // before.
  on(Event::Opened, [this] {
    text("TxtClave").setText("");
    text("TxtClave").setFocus();
  });
  on("TxtClave", Event::KeyUp, &FRMPWDCAJON::aceptar);
}

void FRMPWDCAJON::aceptar(forms::EventArgs& e) {
  if (e.keyCode != forms::vk::kEnd) return;
  // Stored before close(), so the record is filled by the time the form ends.
  lkClave().clave = text("TxtClave").text();
  close();
}

}  // namespace teskal::pos
