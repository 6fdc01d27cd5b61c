#pragma once
// FRMPWDCAJON, the drawer password: the End key released in the password box
// puts its first 20 characters in LK-CLAVE and closes; any other way out
// leaves LK-CLAVE as the caller set it.
#include "platform/forms/form.h"

namespace teskal::pos {

class FRMPWDCAJON : public forms::Form {
 public:
  FRMPWDCAJON();

 private:
  void aceptar(forms::EventArgs& e);
};

}  // namespace teskal::pos
