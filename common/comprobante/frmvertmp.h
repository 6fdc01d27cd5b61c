#pragma once
// FRMVERTMP, "Comprobantes Temporales Recuperables": the unsaved captures of
// the user in the company, of one kind, for the capture form to resume one.
// The accounting build lists the 'conta' captures and answers in
// LK-SALIDA-TEMPABIERTO; the inventory build lists those of the origin its
// caller put in LK-SALIDA-TEMPABIERTO-INV ("cpr") and answers there. Each
// library registers the build it needs under the name FRMVERTMP.
//
// Accepting writes the id of the row last clicked: 0 when no row was (the
// title row), so the caller resumes nothing. Closing otherwise writes nothing.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::common {

class FRMVERTMP : public forms::Form {
 public:
  enum class Capturas { Contables, Inventario };
  explicit FRMVERTMP(Capturas capturas);

 private:
  void opened();
  void aceptar();

  Capturas capturas_;
  data::Connection conexion_;
};

}  // namespace teskal::common
