/*
 * Asks for an administrator's user and password and leaves "S" or "N" in a shared record. One
 * class serves both dialogs: costo_, fixed at construction, decides whether cost and price are
 * shown and which record takes the answer. The accept button runs SALVAR_DATOS, which hands the
 * pair to rechazo; an empty string back means accepted, and only then does the button close the
 * dialog. For the cost dialog, cost and price must be in their record before it opens, since they
 * are read at that moment.
 */
#include "sales/documento/frmautoriza.h"

#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/ingreso_usuario.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "sales/documento/documento_venta_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

// One text for a blank user, an unknown one, a wrong password and a user who is no administrator,
// so the clerk is not told which of them failed.
constexpr const char* kRechazo =
    "El usuario o la contraseña son incorrectos o el usuario no es administrador";

// Cuts to 20 bytes, then drops trailing blanks: "ANA  " gives "ANA", while leading blanks stay.
// With nothing but blanks, find_last_not_of returns npos, npos + 1 wraps to 0 and the erase
// empties the string.
std::string primeros20(const std::string& s) {
  std::string r = s.substr(0, 20);
  r.erase(r.find_last_not_of(' ') + 1);
  return r;
}

// Empty when the typed pair is an administrator's, else what he is told. It
// is the login's own step (common/session/ingreso_usuario.h): the login account hands
// out the user's salt and lock, the password derived from the typed one opens
// the administrator's own account, which then reads its own hash and kind; no
// session reads another user's password. A wrong password counts as a failed
// login, so five in a row lock the user here as at the login.
std::string rechazo(const std::string& tecleado, const std::string& clave) {
  const std::string id = common::normalUserId(tecleado);
  if (id.empty()) return kRechazo;
  const auto texto = common::cuentaIngresoSesion();
  data::Connection ingreso;
  ingreso.open(texto);
  bool conCuenta = false;
  std::string sal;
  long long bloqueo = 0;
  {
    // The recordset lives in its own block so that it is gone before ingresarCuenta uses the same
    // connection; what is needed later is copied to the locals first.
    data::Recordset rs(ingreso, "CALL SP_INGRESO_USUARIO(?)", {id});
    conCuenta = rs["cuenta"].int64() != 0;
    sal = rs["sal"].str();
    bloqueo = rs["bloqueo"].int64();
  }
  if (!conCuenta) return kRechazo;
  data::Connection propia;
  const auto r = common::ingresarCuenta(ingreso, propia, texto, id, clave, sal, bloqueo);
  // A lock is tested before the general refusal because it has its own message, with the minutes.
  if (r.resultado == common::Ingreso::Bloqueado) return common::mensajeBloqueo(r.minutos);
  if (r.resultado != common::Ingreso::Aceptado) return kRechazo;
  // Read over the user's own connection, so it must come after the accepted login. A correct
  // password is not enough: a missing row or a kind other than "A" is still refused.
  data::Recordset rs(propia, "SELECT tipo FROM usuarios WHERE id = ?", {id});
  return !rs.eof() && rs["tipo"].str() == "A" ? std::string() : kRechazo;
}

}  // namespace

FRMAUTORIZA::FRMAUTORIZA() : FRMAUTORIZA("FrmAutoriza", false) {}

FRMAUTORIZA::FRMAUTORIZA(const char* nombre, bool costo) : Form(nombre), costo_(costo) {
  setCaption(costo ? "Costo de producto mayor a precio de venta"
                   : "Solicita Contraseña de autorización");
  setSize(380, costo ? 250 : 150);
  setResizable(false);
  int y = 12;
  if (costo) {
    add<Label>("LblMensaje", {12, y, 356, 34})
        .setCaption(
            "El costo del producto es mayor al precio de venta. Si continúa se generará una "
            "pérdida en la venta. ");
    add<Label>("LblMensaje1", {12, y + 36, 356, 18})
        .setCaption("Para continuar es necesario dar la contraseña del administrador.");
    add<Label>("LblCostou", {12, y + 62, 120, 18}).setCaption("Costo Unidad");
    add<TextBox>("TxtCostou", {140, y + 60, 130, 21}).setNumeric("$$$,$$$,$$$,$$9");
    add<Label>("LblValoru", {12, y + 88, 120, 18}).setCaption("Precio Venta");
    add<TextBox>("TxtValoru", {140, y + 86, 130, 21}).setNumeric("$$$,$$$,$$$,$$9");
    // Moves the shared rows below the cost block: y goes from 12 to 128, so the buttons land at
    // 186 in the form of height 250; without the block they are at 70 in the one of 150.
    y += 116;
  }
  add<Label>("LblUser", {12, y + 2, 120, 18}).setCaption("Usuario Autoriza");
  auto& usuario = add<TextBox>("TxtUser", {140, y, 130, 21});
  usuario.setToolTip("Usuario que autoriza la venta por debajo del costo");
  add<Label>("LblClave", {12, y + 28, 120, 18}).setCaption("Contraseña Autoriza");
  auto& clave = add<TextBox>("TxtClave", {140, y + 26, 130, 21});
  clave.setToolTip("Contraseña de usuario que autoriza la transacción");
  clave.setPasswordChar('*');
  add<CommandButton>("CMD-ACEPTAR", {180, y + 58, 90, 26}).setCaption("&Aceptar");
  add<CommandButton>("CMD-SALIR", {276, y + 58, 90, 26}).setCaption("&Salir");

  on(Event::Opened, [this] {
    if (costo_) {
      const auto& d = datosValidaCostoVenta();
      text("TxtCostou").setValue(common::impliedValue(d.costo, 2));
      text("TxtValoru").setValue(common::impliedValue(d.precio, 2));
    }
    // Emptied at each opening, so a pair typed earlier does not show again.
    text("TxtUser").setText({});
    text("TxtClave").setText({});
  });
  on("CMD-ACEPTAR", Event::Click, [this] {
    if (SALVAR_DATOS()) close();
  });
  on("CMD-SALIR", Event::Click, [this] {
    responder("N");
    close();
  });
}

bool FRMAUTORIZA::SALVAR_DATOS() {
  std::string motivo;
  try {
    motivo = rechazo(primeros20(text("TxtUser").text()), primeros20(text("TxtClave").text()));
  } catch (const data::DbError& e) {
    // A database failure is not a refusal: it gets its own report, the answer is left as it was
    // and the dialog stays open for another try.
    common::reportDbError("Valida Autorización", e);
    return false;
  }
  if (!motivo.empty()) {
    msgBox(motivo, "Teskal - Valida Datos", mb::kCritical);
    return false;
  }
  responder("S");
  return true;
}

void FRMAUTORIZA::responder(const char* respuesta) {
  if (costo_)
    datosValidaCostoVenta().respuesta = respuesta;
  else
    datosAutorizaAdmin().respuesta = respuesta;
}

FRMVCOSTOVENTA::FRMVCOSTOVENTA() : FRMAUTORIZA("FrmVCostoVenta", true) {}

}  // namespace teskal::sales
