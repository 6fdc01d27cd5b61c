#pragma once
// FRMSELPER, "Seleccione período a reportar": a year, a frequency (monthly or
// fortnightly) and one of its periods, or all of them; "Aceptar" writes
// LK-REP-NOM and closes. Closed any other way it leaves the record as it was.
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMSELPER : public forms::Form {
 public:
  FRMSELPER();

 private:
  void periodos();
  void aceptar();
};

}  // namespace teskal::payroll
