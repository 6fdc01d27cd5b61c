#pragma once
// FRMCAMBIOCLAVE: the logged-in user replaces the password. The row of
// usuarios and the user's database account change together, and the session
// (LINKAGE-BD, CONEXION-ADO) goes on under the new password.
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"

class FRMCAMBIOCLAVE : public teskal::forms::Form {
 public:
  FRMCAMBIOCLAVE();

 private:
  void opened();
  void closed();
  void CALL_CHECK_ID();
  // Shows a failed database step; false when the procedure must end.
  bool fallo(const teskal::data::DbError& e);

  teskal::data::Connection conexion_;
};
