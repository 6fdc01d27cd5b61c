#pragma once
// FRMPWD, the point of sale's login. On the connection of the record file (the
// login account, which may only ask SP_INGRESO_USUARIO) it learns whether the
// user exists; the user's own database account then opens with the password
// derived from the typed one (common/session/ingreso_usuario.h: wrong passwords slow
// down and lock the user), and on it the user's Argon2id hash is checked. On a
// database without users it first makes the administrator. A typed password that is one of
// the installation's first ones is replaced before the login goes on, and
// its setting leaves the settings file. On success it fills
// LINKAGE-USUARIO and LINKAGE-BD (the account the sale screen goes on with);
// when it closes, by any way, character 1 of LINKAGE-USUARIO says "S" or "N".
#include <string>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::pos {

class FRMPWD : public forms::Form {
 public:
  FRMPWD();

 private:
  void opened();
  void aceptar();
  void closed();
  // Checks the typed user and password; true when the login is accepted.
  // A failure the server reported sets `cerrar`: the login then closes refused.
  bool VERIFICAR_USUARIO(bool& cerrar);
  // The administrator "admin" with the installation's first password.
  bool CREAR_ADMINISTRADOR();
  // Reports a failed step; true when the login closes on it.
  bool informar(const std::string& metodo, const data::DbError& e);
  // The user replaces an installation's first password (FRMCLAVEINICIAL):
  // true when the typed one is none or was replaced; false ends the check.
  bool CAMBIAR_CLAVE_INICIAL(const std::string& id);

  data::Connection conexion_;
  std::string sentencia_;  // the last statement prepared, named by a failure
  char aceptado_ = 'N';
  records::Text<20> clave_;
  std::string claveCuenta_;  // the account's password, once accepted
  records::Text<50> nombre_;
  records::Text<1> tipo_;
  records::Digits<14> nit_;
};

}  // namespace teskal::pos
