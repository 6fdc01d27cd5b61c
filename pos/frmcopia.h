#pragma once
// FRMCOPIA, the invoice a copy is printed of: shows the type and year of
// LK-COPIA and, when the End key is released in the number box, checks the
// typed year, type and number: when all are given it writes them there and
// closes; otherwise it tells the last of them missing, writes nothing and
// stays open. Closed any other way, the record stays as the caller left it.
#include "platform/forms/form.h"

namespace teskal::pos {

class FRMCOPIA : public forms::Form {
 public:
  FRMCOPIA();

 private:
  void opened();
  void aceptar(forms::EventArgs& e);
};

}  // namespace teskal::pos
