#pragma once
// FRMEFECTIVO, a cash payment: shows the amount of LK-EFECTIVO and, when the
// End key is released in the amount box, writes the typed amount there (cut
// to two decimals, without sign) and closes. Closed any other way it leaves
// the amount at zero, so the cash button adds nothing.
#include "platform/forms/form.h"

namespace teskal::pos {

class FRMEFECTIVO : public forms::Form {
 public:
  FRMEFECTIVO();

 private:
  void opened();
  void aceptar(forms::EventArgs& e);
  void cerrado();
  bool aceptado_ = false;
};

}  // namespace teskal::pos
