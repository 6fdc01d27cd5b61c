/*
 * Stores a new password for one of a fixed list of processes, as a hash written by a stored
 * procedure. Opening the form connects with the session's own connection text, so the procedure
 * runs under the signed-in user's account. Accepting checks the process, then the password, then
 * its confirmation, and stops at the first that fails with the form still open. The form closes
 * itself after a successful save or when it cannot connect.
 */
#include "users/frmclaveproceso.h"

#include "common/forms/db_error_message.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"

namespace teskal::users {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida datos";

// `nombre` is what the list shows; `codigo` is the key the password is stored under.
struct Proceso {
  const char* nombre;
  const char* codigo;
};
// The constructor fills the list in this order and aceptar uses the chosen position as an index
// here, so the list must not be sorted or given other entries.
constexpr Proceso kProcesos[] = {{"Sentencias SQL", "SQL"},
                                 {"Borrar Costos de Inventario 2012", "COSTOS2012"}};

}  // namespace

FRMCLAVEPROCESO::FRMCLAVEPROCESO() : Form("FRMCLAVEPROCESO") {
  setCaption("Claves de Procesos");
  setIcon("ICOUSER");
  setSize(420, 170);
  setResizable(false);
  add<Label>("LBL-PROCESO", {16, 20, 120, 20}).setCaption("Proceso");
  auto& procesos = add<ComboBox>("CboProceso", {140, 16, 260, 24});
  for (const auto& p : kProcesos) procesos.addItem(p.nombre);
  add<Label>("LBL-CLAVE1", {16, 54, 120, 20}).setCaption("Nueva Clave");
  auto& c1 = add<TextBox>("TxtClave1", {140, 50, 200, 24});
  c1.setPasswordChar('*');
  c1.setMaxLength(20);
  add<Label>("LBL-CLAVE2", {16, 88, 120, 20}).setCaption("Confirmar Clave");
  auto& c2 = add<TextBox>("TxtClave2", {140, 84, 200, 24});
  c2.setPasswordChar('*');
  c2.setMaxLength(20);
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {310, 122, 90, 34});
  aceptar.setCaption("Aceptar");
  aceptar.setToolTip("Asignar la clave al proceso");
  on(Event::Opened, &FRMCLAVEPROCESO::abrir);
  on(Event::Closed, &FRMCLAVEPROCESO::cerrar);
  on("CMD-ACEPTAR", Event::Click, &FRMCLAVEPROCESO::aceptar);
}

void FRMCLAVEPROCESO::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    close();
  }
}

void FRMCLAVEPROCESO::cerrar() { conexion_.close(); }

// Trailing blanks do not count (the tools compare the same way), so a
// password of blanks only is no password.
void FRMCLAVEPROCESO::aceptar() {
  const int i = combo("CboProceso").listIndex();
  if (i < 0) {
    msgBox(kSinProceso, kTitulo, mb::kCritical);
    return;
  }
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
  // is erased. Leading blanks stay: " Uno#1  " becomes " Uno#1".
  const auto sinFinales = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
  const std::string c1 = sinFinales(text("TxtClave1").text());
  if (c1.empty()) {
    msgBox(kSinClave, kTitulo, mb::kCritical);
    return;
  }
  if (c1 != sinFinales(text("TxtClave2").text())) {
    msgBox(kClavesDistintas, kTitulo, mb::kCritical);
    return;
  }
  try {
    // The hash is computed before the call, so the typed password is not part of the statement or
    // its parameters.
    conexion_.execute("CALL SP_GRABAR_CLAVE_PROCESO(?, ?)",
                      {kProcesos[i].codigo, common::hashPassword(c1)});
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Clave Proceso", e);
    return;
  }
  msgBox(kClaveAsignada, "Teskal - Resultado Proceso", mb::kInformation);
  close();
}

}  // namespace teskal::users
