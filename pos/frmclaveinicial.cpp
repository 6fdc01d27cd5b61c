#include "pos/frmclaveinicial.h"

#include "common/account_procedures.h"
#include "common/db_error_message.h"
#include "common/native_password.h"
#include "common/password_hash.h"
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
  struct Caja {
    const char* etiqueta;
    const char* caja;
    const char* nombre;
    const char* ayuda;
  };
  const Caja cajas[] = {
      {"LBL-PWD1", "TXT-PWD1", "Contraseña Inicial", "La contraseña inicial de la instalación"},
      {"LBL-PWD2", "TXT-PWD2", "Nueva Contraseña", "Digite la contraseña nueva"},
      {"LBL-PWD3", "TXT-PWD3", "Repita Nueva Contraseña", "Digite nuevamente la contraseña nueva"},
  };
  int top = 20;
  for (const auto& c : cajas) {
    add<Label>(c.etiqueta, {16, top + 3, 160, 18}).setCaption(c.nombre);
    auto& caja = add<TextBox>(c.caja, {180, top, 180, 24});
    caja.setPasswordChar('*');
    caja.setMaxLength(20);
    caja.setToolTip(c.ayuda);
    top += 36;
  }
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
  text("TXT-PWD1").setText(inicial_.actual);
}

void FRMCLAVEINICIAL::opened() {
  text("TXT-PWD2").setFocus();
  try {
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
  if (!(nueva == repetida)) return negar("Contraseña nueva no confirmada");
  // An account without a password would let anyone in under this user.
  if (nueva.isBlank()) return negar("La contraseña nueva no puede quedar en blanco");
  // The settings file's reader would still know it.
  if (nueva.trimmed() == records::Text<20>(inicial_.actual).trimmed())
    return negar("La contraseña nueva debe ser distinta de la inicial");

  // Row and account change in one procedure, which gives the row its former
  // hash back when the account fails; only hashes reach the statement.
  const std::string clave = nueva.trimmed();
  const std::string hash = common::hashPassword(clave);
  const std::string cuenta = common::sessionPassword(clave, common::hashSalt(hash));
  try {
    if (!conexion_.isOpen()) conexion_.open(inicial_.conexion);
    conexion_.execute("CALL SP_CAMBIAR_CLAVE(?, ?, ?)",
                      {inicial_.usuario, hash, common::accountPasswordHash(cuenta)});
  } catch (const data::DbError& e) {
    // An undo that failed leaves row and account apart: the server's own words.
    if (e.number() == common::kAccountUndoFailed)
      common::reportDbError("CALL SP_CAMBIAR_CLAVE", e);
    else
      forms::msgBox("Error al cambiar la contraseña", kTituloValida, kCritical);
    return;
  }
  cambiada_ = true;
  claveCuenta_ = cuenta;
  forms::msgBox("La contraseña se ha cambiado con éxito", kTituloValida, forms::mb::kInformation);
  close();
}

void FRMCLAVEINICIAL::closed() { conexion_.close(); }

}  // namespace teskal::pos
