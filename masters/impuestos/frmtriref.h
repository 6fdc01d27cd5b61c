#pragma once
// FRMTRIREF, "Selección renglones y conceptos de formularios tributarios":
// the reference lines of the DIAN form of LK-TRIREF-ENTRADA; a double click
// hands the line back in LK-TRIREF-SALIDA ("0" when none was chosen).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMTRIREF : public forms::Form {
 public:
  FRMTRIREF();

 private:
  void MOSTRAR_RENGLONES();
  void elegir();

  data::Connection conexion_;  // CONEXION-ADO
};

}  // namespace teskal::masters
