#pragma once
// FRMCALENDAR, "Calendario Laboral": a month calendar to look at, with the
// form's connection opened and closed; it handles no event of the calendar
// and writes nothing.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMCALENDAR : public forms::Form {
 public:
  FRMCALENDAR();

 private:
  void abrir();
  void cerrar();

  data::Connection conexion_;
};

}  // namespace teskal::payroll
