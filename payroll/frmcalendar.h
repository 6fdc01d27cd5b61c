#pragma once
// FRMCALENDAR, "Calendario Laboral": a month calendar to look at, on the
// server's day in Colombian time, with the public holidays of the month on
// show marked as the database's rule (fn_nom_festivo) gives them. It writes
// nothing.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMCALENDAR : public forms::Form {
 public:
  FRMCALENDAR();

 private:
  void abrir();
  void marcarFestivos();
  void cerrar();

  data::Connection conexion_;
};

}  // namespace teskal::payroll
