#pragma once
// FRMSELPER, "Seleccione período a reportar": a year (today's to begin
// with), a frequency (fortnightly or monthly, none chosen) and one of its
// periods, or all of them; CMD-SALVAR writes LK-REP-NOM and closes. Closed
// any other way it leaves the record as it was.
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
