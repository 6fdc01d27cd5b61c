#pragma once
// FRMSELEMPL, "Seleccione el Empleado": the company's employees by name; each
// choice is written into LK-EMPL at once, and the user closes the dialog.
// Closed without a choice the record keeps what the caller put there (18
// zeros: none).
#include <cstdint>
#include <vector>

#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMSELEMPL : public forms::Form {
 public:
  FRMSELEMPL();

 private:
  void abrir();
  void elegir();
};

// FRMACEPTARANONIT, "Año y ID a generar": a year (four digits, 1900 to 2099)
// and an employee's id, written into LINKAGE-ACEPTAR-ANONIT only when
// accepted; the id keeps its last 14 digits.
class FRMACEPTARANONIT : public forms::Form {
 public:
  FRMACEPTARANONIT();

 private:
  void abrir();
  void aceptar();
};

}  // namespace teskal::payroll
