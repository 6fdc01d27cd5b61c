#pragma once
// FRMPWD, the login: on the login account of the settings file (which may
// only ask SP_INGRESO_USUARIO and make the first administrator) it learns
// whether the user exists, its salt and whether it is locked; the user's own
// database account then opens with the password derived from the typed one
// (common/session/ingreso_usuario.h), and on it the user's Argon2id hash is checked.
// The installation's first password is replaced before the login goes on. It fills LINKAGE-USUARIO,
// LINKAGE-BD and LINKAGE-DEFAULT-INV. Character 1 of LINKAGE-USUARIO says, when the form has
// closed, whether the login was accepted ("S") or not ("N").
#include <string>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

class FRMPWD : public teskal::forms::Form {
 public:
  FRMPWD();

 private:
  void opened();
  void aceptar();
  void closed();
  void CALL_CHECK_ID();
  // The first administrator of an empty usuarios; false ends the check.
  bool CREAR_ADMINISTRADOR();
  // Whether the typed password is the installation's first one
  // (CLAVE-ADMIN-INICIAL of teskal.conf).
  bool CLAVE_INICIAL() const;
  // The user replaces it (FRMCAMBIOCLAVE): false when it did not, which ends
  // the check; `claveCuenta` is then the account's new password, and the
  // setting leaves the file.
  bool CAMBIAR_CLAVE_INICIAL(const std::string& id, std::string& claveCuenta);
  // Runs a database step; false when it failed and the check must end.
  template <class F>
  bool paso(F&& step);
  void resaltar(const std::string& boton, const std::string& etiqueta);

  teskal::data::Connection conexion_;
  std::string sentencia_;  // the last statement the check prepared
  teskal::records::Text<20> usuario_;
  teskal::records::Text<20> clave_;
  char aceptado_ = 'N';
  teskal::records::Text<50> nombre_;
  teskal::records::Text<1> tipo_;
  teskal::records::Digits<14> nit_;
  teskal::records::Text<5> suc_;
};
