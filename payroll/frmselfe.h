#pragma once
// FRMSELFE, "Seleccione período a reportar": a year and a month; the button
// consolidates the month's settlements into its electronic payroll document
// (sp_nom_electronica) in one transaction that first takes the month's lock
// row (nom_liq_bloqueo, frequency "E"), so a month is consolidated once even
// from two sessions at a time. A month already consolidated is refused with
// its document's id. The dialog stays open for the next month.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMSELFE : public forms::Form {
 public:
  FRMSELFE();

 private:
  void abrir();
  void consolidar();

  data::Connection conexion_;
};

}  // namespace teskal::payroll
