/*
 * Makes a user replace the initial password and changes it in the database over that user's own
 * connection. The connection opens with the form, is tried again on accept if it failed, and is
 * closed with the form. The result is left in cambiada_ and claveCuenta_, which are set only after
 * the change succeeded.
 */
#include "pos/frmclaveinicial.h"

#include "common/forms/db_error_message.h"
#include "common/session/account_procedures.h"
#include "common/session/cambio_clave.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

using forms::Event;
using forms::mb::kCritical;

namespace {

constexpr const char* kTituloValida = "TeskalPOS - Valida cambio de contraseña";

}  // namespace

FRMCLAVEINICIAL::FRMCLAVEINICIAL() : Form("FRMCLAVEINICIAL") {
  using namespace forms;
  setLibrary(kLibrary);
  setCaption("TeskalPOS - Cambio de la Contraseña Inicial");
  setSize(380, 170);
  setResizable(false);
  setBackColor(0xFFFFFF);
  common::cajasDeClave(*this, "Contraseña Inicial", "La contraseña inicial de la instalación");
  // Shown for information only: the user types in the other two boxes.
  text("TXT-PWD1").setEnabled(false);
  auto& aceptar = add<CommandButton>("CMD-ACEPTAR", {270, 128, 90, 30});
  aceptar.setCaption("Aceptar");
  aceptar.setDefault(true);

  on(Event::Opened, &FRMCLAVEINICIAL::opened);
  on("CMD-ACEPTAR", Event::Click, &FRMCLAVEINICIAL::aceptar);
  on(Event::Closed, &FRMCLAVEINICIAL::closed);
}

FRMCLAVEINICIAL::FRMCLAVEINICIAL(Inicial inicial) : FRMCLAVEINICIAL() {
  inicial_ = std::move(inicial);
  // Reads the member, because the parameter has just been moved from.
  text("TXT-PWD1").setText(inicial_.actual);
}

void FRMCLAVEINICIAL::opened() {
  text("TXT-PWD2").setFocus();
  try {
    // A failure here is reported but leaves the form open; aceptar opens the connection again.
    conexion_.open(inicial_.conexion);
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
  }
}

void FRMCLAVEINICIAL::aceptar() {
  const records::Text<20> nueva(text("TXT-PWD2").text());
  const records::Text<20> repetida(text("TXT-PWD3").text());
  const auto negar = [this](const char* mensaje) {
    forms::msgBox(mensaje, kTituloValida, kCritical);
    text("TXT-PWD2").setFocus();
  };
  // Confirmation is compared first, so two blank boxes pass this test and are stopped by the next
  // one.
  if (!(nueva == repetida)) return negar("Contraseña nueva no confirmada");
  // An account without a password would let anyone in under this user.
  if (nueva.isBlank()) return negar("La contraseña nueva no puede quedar en blanco");
  // The settings file's reader would still know it.
  if (nueva.trimmed() == records::Text<20>(inicial_.actual).trimmed())
    return negar("La contraseña nueva debe ser distinta de la inicial");

  std::string cuenta;
  try {
    // Inside the try, so a second failure to connect also ends in the catch below with nothing
    // marked as changed.
    if (!conexion_.isOpen()) conexion_.open(inicial_.conexion);
    cuenta = common::cambiarClaveUsuario(conexion_, inicial_.usuario, nueva.trimmed());
  } catch (const data::DbError& e) {
    // An undo that failed leaves row and account apart: the server's own words.
    if (e.number() == common::kAccountUndoFailed)
      common::reportDbError("CALL SP_CAMBIAR_CLAVE", e);
    else
      forms::msgBox("Error al cambiar la contraseña", kTituloValida, kCritical);
    // The form stays open with cambiada_ still false, and the user may press Aceptar again.
    return;
  }
  cambiada_ = true;
  claveCuenta_ = cuenta;
  forms::msgBox("La contraseña se ha cambiado con éxito", kTituloValida, forms::mb::kInformation);
  close();
}

void FRMCLAVEINICIAL::closed() { conexion_.close(); }

}  // namespace teskal::pos
