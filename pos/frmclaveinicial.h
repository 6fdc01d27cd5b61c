#pragma once
// FRMCLAVEINICIAL: at the point of sale's login, the user whose typed
// password is one of the installation's first ones (written in its settings
// file, which whoever reads the file knows) sets a new one, twice, before the
// sale screen opens. It works on the user's own database account, as the
// login opened it; the row of usuarios and the account change together
// (SP_CAMBIAR_CLAVE). cambiada() tells the login whether to go on, and
// claveCuenta() is then the account's new password.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::pos {

class FRMCLAVEINICIAL : public forms::Form {
 public:
  struct Inicial {
    std::string usuario;
    std::string conexion;  // the user's own account
    std::string actual;    // the password typed at the login
  };
  FRMCLAVEINICIAL();
  explicit FRMCLAVEINICIAL(Inicial inicial);

  bool cambiada() const { return cambiada_; }
  const std::string& claveCuenta() const { return claveCuenta_; }

 private:
  void opened();
  void closed();
  void aceptar();

  data::Connection conexion_;
  Inicial inicial_;
  bool cambiada_ = false;
  std::string claveCuenta_;
};

}  // namespace teskal::pos
