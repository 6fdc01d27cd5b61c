#pragma once
// FRMCAMBIOCLAVE: the logged-in user replaces the password. The row of
// usuarios and the user's database account change together, and the session
// (LINKAGE-BD, CONEXION-ADO) goes on under the account's new password
// (derived from the typed one, common/session/native_password.h).
//
// The login calls it with Inicial when the typed password is the
// installation's first one: on the user's own account (CONEXION-ADO is still
// the login account's), the current password given, only the new one asked,
// twice; cambiada() tells the login whether to go on.
#include <string>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"

class FRMCAMBIOCLAVE : public teskal::forms::Form {
 public:
  struct Inicial {
    std::string usuario;
    std::string conexion;  // the user's own account
    std::string actual;    // the password typed at the login
  };
  FRMCAMBIOCLAVE();
  explicit FRMCAMBIOCLAVE(Inicial inicial);

  bool cambiada() const { return cambiada_; }
  // Once changed: the account's new password.
  const std::string& claveCuenta() const { return claveCuenta_; }

 private:
  void opened();
  void closed();
  void CALL_CHECK_ID();
  // Shows a failed database step; false when the procedure must end.
  bool fallo(const teskal::data::DbError& e);

  teskal::data::Connection conexion_;
  Inicial inicial_;
  bool cambiada_ = false;
  std::string claveCuenta_;
};
