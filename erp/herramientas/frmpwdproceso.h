#pragma once
// FRMPWDPROCESO: asks for the password of a protected tool. It checks nothing:
// the text typed, confirmed with the End key, goes back in LK-CLAVE and the
// caller compares it with its tool's password.
#include "platform/forms/form.h"

class FRMPWDPROCESO : public teskal::forms::Form {
 public:
  FRMPWDPROCESO();

 private:
  void opened();
  void teclaLiberada(teskal::forms::EventArgs& e);
  void SALVAR_DATOS();
};
