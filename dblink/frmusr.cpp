/*
 * Builds the user and password dialog and hands what was typed back through the shared
 * LK_USUARIOS_T record, which the button fills just before closing the form.
 */
#include "dblink/frmusr.h"

#include "dblink/campos_conexion.h"
#include "platform/forms/controls.h"

namespace teskal::dblink {

using namespace forms;

frmUsr::frmUsr() : Form("FRMUSR") {
  setCaption("Actualizar Usuario y Contraseña");
  setSize(380, 140);
  setResizable(false);
  add<Label>("lblUsr", {16, 20, 90, 20}).setCaption("Usuario");
  auto& usuario = add<TextBox>("txtUsr", {110, 18, 250, 22});
  usuario.setToolTip("Digite el usuario con permisos de conexión a la base de datos");
  usuario.setMaxLength(48);  // the field's 50 with the ";|" after it
  add<Label>("lblPwd", {16, 54, 90, 20}).setCaption("Contraseña");
  auto& clave = add<TextBox>("txtPwd", {110, 52, 250, 22});
  clave.setToolTip("Digite la contraseña de acceso");
  clave.setMaxLength(48);
  clave.setPasswordChar('*');
  auto& ok = add<CommandButton>("cmdOk", {250, 96, 110, 30});
  ok.setCaption("Actualizar");
  ok.setToolTip("Presione para actualizar los datos");
  ok.setDefault(true);

  // Filled at opening and not in the constructor, so the boxes take the defaults in force when the
  // dialog is shown.
  on(Event::Opened, [this] {
    text("txtUsr").setText(usuarioPorDefecto());
    text("txtPwd").setText(clavePorDefecto());
  });
  on("cmdOk", Event::Click, &frmUsr::actualizar);
}

void frmUsr::actualizar() {
  // A reference, so the assignments reach the shared record itself. They come before close(),
  // since the caller goes on once the dialog ends.
  LK_USUARIOS_T& lk = lkUsuarios();
  // The record's fields keep the first 50 characters.
  lk.usuario = text("txtUsr").text();
  lk.clave = text("txtPwd").text();
  close();
}

}  // namespace teskal::dblink
