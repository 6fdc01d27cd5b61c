#pragma once
// FrmAutoriza, "Solicita Contraseña de autorización", and FrmVCostoVenta,
// "Costo de producto mayor a precio de venta": an administrator types his
// user and password on the clerk's screen. Accepted, the answer byte of the
// caller's record becomes "S" and the dialog closes; refused, the one message
// (the lock's, for a locked user) and the dialog waits; "Salir" answers "N".
// The pair is checked as the login checks it, a wrong password counting as a
// failed login.
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMAUTORIZA : public forms::Form {
 public:
  FRMAUTORIZA();
  // Whether the typed pair is an administrator's.
  bool SALVAR_DATOS();

 protected:
  FRMAUTORIZA(const char* nombre, bool costo);
  void responder(const char* respuesta);

 private:
  bool costo_;
};

class FRMVCOSTOVENTA : public FRMAUTORIZA {
 public:
  FRMVCOSTOVENTA();
};

}  // namespace teskal::sales
