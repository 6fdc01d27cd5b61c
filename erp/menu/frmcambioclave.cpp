/*
 * Checks the old password against the stored hash, has the row and the database account changed in
 * one call, then carries the account's new password into the session records. Those records are
 * touched only after the database change succeeded, so a refusal or a failure leaves them as they
 * were. One connection serves the whole form: opened with it, tried again by the button if that
 * failed, and closed with it.
 */
#include "erp/menu/frmcambioclave.h"

#include "common/forms/pictures.h"
#include "common/session/account_procedures.h"
#include "common/session/cambio_clave.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "erp/erp_forms.h"
#include "erp/menu/db_failure.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

using namespace teskal;
using forms::Event;
using forms::mb::kCritical;

namespace {

constexpr const char* kTituloValida = "Teskal - Valida cambio de contraseña";
constexpr const char* kTituloTabla = "Teskal - Actualiza Tabla de Datos";

// A session connection text with the new password, when it works under this
// user's account.
void cambiarClave(records::Text<200>& conexion, const std::string& id, const std::string& clave) {
  data::ConnectionText texto;
  // By now the password has changed in the database, so a text that cannot be parsed is left as it
  // stands and raises no error.
  try {
    texto = data::parseConnectionText(conexion.str());
  } catch (const data::DbError&) {
    return;
  }
  // During the login's call CONEXION-ADO still belongs to the login account, and the user's
  // password there would break its next connection.
  if (common::normalUserId(texto.user) != id) return;
  texto.password = clave;
  conexion = data::formatConnectionText(texto);
}

// CONEXION-ADO and CONEXION-IMG (the image bank's, the same account): with
// the old password the next connection of either would be refused.
void cambiarClaveSesion(const std::string& id, const std::string& clave) {
  cambiarClave(conexionAdo().texto, id, clave);
  cambiarClave(conexionImg().texto, id, clave);
}

}  // namespace

FRMCAMBIOCLAVE::FRMCAMBIOCLAVE() : Form("FRMCAMBIOCLAVE") {
  using namespace forms;
  setLibrary(erp::kLibrary);
  setCaption("Teskal - Cambio Contraseña de Usuario");
  setSize(380, 170);
  setResizable(false);
  common::cajasDeClave(*this, "Contraseña Anterior", "Digite la contraseña actual a cambiar");
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {270, 128, 90, 30});
  aceptar.setPictures(common::picture("guardar.png"));
  aceptar.setToolTip("Actualizar la contraeña");

  on(Event::Opened, &FRMCAMBIOCLAVE::opened);
  on("CMD-ACEPTAR", Event::Click, &FRMCAMBIOCLAVE::CALL_CHECK_ID);
  on(Event::Closed, &FRMCAMBIOCLAVE::closed);
}

// The default constructor runs first because TXT-PWD1 must exist before it is filled. The disabled
// box still gives its text to CALL_CHECK_ID, so the old password is checked the same way in both
// uses.
FRMCAMBIOCLAVE::FRMCAMBIOCLAVE(Inicial inicial) : FRMCAMBIOCLAVE() {
  inicial_ = std::move(inicial);
  setCaption("Teskal - Cambio de la Contraseña Inicial");
  auto& actual = text("TXT-PWD1");
  actual.setText(inicial_.actual);
  actual.setEnabled(false);
}

bool FRMCAMBIOCLAVE::fallo(const data::DbError& e) {
  switch (erp::reportDbError("Conecta al Servidor", e)) {
    case erp::DbOutcome::GoOn:
      return true;
    case erp::DbOutcome::Close:
      close();
      return false;
    default:
      return false;
  }
}

void FRMCAMBIOCLAVE::opened() {
  // With Inicial the first box is disabled, so the focus starts in the first one the user can
  // fill.
  text(inicial_.conexion.empty() ? "TXT-PWD1" : "TXT-PWD2").setFocus();
  try {
    conexion_.open(inicial_.conexion.empty() ? conexionAdo().str() : inicial_.conexion);
  } catch (const data::DbError& e) {
    fallo(e);
  }
}

void FRMCAMBIOCLAVE::CALL_CHECK_ID() {
  // Each box counts by its first 20 characters: 23 typed ones are compared and stored as 20.
  const records::Text<20> actual(text("TXT-PWD1").text());
  const records::Text<20> nueva(text("TXT-PWD2").text());
  const records::Text<20> repetida(text("TXT-PWD3").text());
  // The login fills LINKAGE-USUARIO only after this form has ended, so its call brings the id in
  // Inicial.
  const std::string id = common::normalUserId(
      inicial_.usuario.empty() ? linkageUsuario().usuario.str() : inicial_.usuario);

  try {
    if (!conexion_.isOpen())
      conexion_.open(inicial_.conexion.empty() ? conexionAdo().str() : inicial_.conexion);
    std::string anterior;
    {
      // Sessions cannot read usuarios.clave: the procedure answers a user its own.
      data::Recordset rs(conexion_, "CALL SP_CLAVE_USUARIO(?)", {id});
      // Without a row the hash stays empty, and the user is told that the old password does not
      // match. The inner block ends the recordset before the connection runs the change.
      if (!rs.eof()) anterior = rs["clave"].str();
    }
    if (!common::verifyPassword(anterior, actual.trimmed())) {
      forms::msgBox("Contraseña anterior NO corresponde", kTituloValida, kCritical);
      text("TXT-PWD1").setFocus();
      return;
    }
    if (!(nueva == repetida)) {
      forms::msgBox("Contraseña nueva no confirmada", kTituloValida, kCritical);
      text("TXT-PWD2").setFocus();
      return;
    }
    // An account without a password would let anyone in under this user.
    if (nueva.isBlank()) {
      // Two empty boxes are equal and pass the confirmation above, so the blank needs its own
      // check.
      forms::msgBox("La contraseña nueva no puede quedar en blanco", kTituloValida, kCritical);
      text("TXT-PWD2").setFocus();
      return;
    }

    try {
      // Returns the account's password, derived from the typed one. The inner try keeps a failed
      // change apart from failures to connect or read, which go to fallo.
      claveCuenta_ = common::cambiarClaveUsuario(conexion_, id, nueva.trimmed());
    } catch (const data::DbError& e) {
      // An undo that failed leaves row and account apart: the server's own words.
      if (e.number() == common::kAccountUndoFailed) {
        if (erp::reportDbError("CALL SP_CAMBIAR_CLAVE", e) == erp::DbOutcome::Close) close();
        return;
      }
      forms::msgBox("Error al cambiar la contraseña", kTituloTabla, kCritical);
      return;
    }
  } catch (const data::DbError& e) {
    fallo(e);
    return;
  }

  // Reached only after a successful change. Flag and session are set before the message and the
  // close, so whoever called the form finds them ready when it ends.
  cambiada_ = true;
  linkageBd().clave = claveCuenta_;
  cambiarClaveSesion(id, claveCuenta_);
  forms::msgBox("La contraseña se ha cambiado con éxito", kTituloTabla, forms::mb::kInformation);
  close();
}

void FRMCAMBIOCLAVE::closed() {
  try {
    conexion_.close();
  } catch (const data::DbError& e) {
    erp::reportDbError("Cierra Formulario", e);
  }
}
