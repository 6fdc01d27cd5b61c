#pragma once
// FRMTRICTA, "Selección cuentas que suman en renglones": the accounts of the
// year of LK-TRICTA-ENTRADA; closing it hands back the first unbroken run of
// selected rows in LK-TRICTA-SALIDA ("to" with its blanks turned into '9').
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMTRICTA : public forms::Form {
 public:
  FRMTRICTA();

 private:
  void MOSTRAR_CUENTAS();
  void cerrar();

  data::Connection conexion_;  // CONEXION-ADO
};

}  // namespace teskal::masters
