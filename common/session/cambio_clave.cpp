/*
 * Lays out the boxes of a password change and stores the new password through SP_CAMBIAR_CLAVE,
 * handing back the session password derived from it.
 */
#include "common/session/cambio_clave.h"

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "platform/forms/controls.h"

namespace teskal::common {

void cajasDeClave(forms::Form& form, const char* actual, const char* ayudaActual) {
  struct Caja {
    const char* etiqueta;
    const char* caja;
    const char* nombre;
    const char* ayuda;
  };
  const Caja cajas[] = {
      {"LBL-PWD1", "TXT-PWD1", actual, ayudaActual},
      {"LBL-PWD2", "TXT-PWD2", "Nueva Contraseña", "Digite la contraseña nueva"},
      {"LBL-PWD3", "TXT-PWD3", "Repita Nueva Contraseña", "Digite nuevamente la contraseña nueva"},
  };
  // Rows start at 20, 56 and 92.
  int top = 20;
  for (const auto& c : cajas) {
    form.add<forms::Label>(c.etiqueta, {16, top + 3, 160, 18}).setCaption(c.nombre);
    auto& caja = form.add<forms::TextBox>(c.caja, {180, top, 180, 24});
    caja.setPasswordChar('*');
    caja.setMaxLength(20);
    caja.setToolTip(c.ayuda);
    top += 36;
  }
}

std::string cambiarClaveUsuario(data::Connection& conexion, const std::string& usuario,
                                const std::string& clave) {
  const std::string hash = hashPassword(clave);
  // The salt comes from the very hash stored in the row, so the row and the account password must
  // be made from the same `hash`. If execute throws, the caller gets no new session password.
  std::string cuenta = sessionPassword(clave, hashSalt(hash));
  conexion.execute("CALL SP_CAMBIAR_CLAVE(?, ?, ?)", {usuario, hash, accountPasswordHash(cuenta)});
  return cuenta;
}

}  // namespace teskal::common
