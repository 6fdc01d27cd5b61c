#pragma once
// FRMPIDECEN, "Selección Centro de Costos": the company's cost centres, one
// of which the user picks (or none, the empty first entry); each pick is
// written into LINKAGE-NOM-CENTRO. It has no accept button: the user closes
// it, and the record keeps the last pick.
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMPIDECEN : public forms::Form {
 public:
  FRMPIDECEN();

 private:
  void abrir();
  void elegir();
};

}  // namespace teskal::payroll
