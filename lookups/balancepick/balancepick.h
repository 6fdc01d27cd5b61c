#pragma once
// BALANCEPICK, "Saldo de Cuentas por Documento de Control": the control
// documents of one account and third party that still carry a balance in the
// cut-off date's year (saved vouchers and open captures), after a fixed
// advance row. The caller fills BALANCEPICK-LINKAGE-ENTRADA; Enter or a
// double click on a row writes it into BALANCEPICK-LINKAGE-SALIDA and closes.
// Closing otherwise writes nothing.
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::balancepick {

class BALANCEPICK : public forms::Form, public lookups::Eleccion {
 public:
  BALANCEPICK();
  bool elegido() const override { return elegido_; }

 private:
  void opened();
  void MOSTRAR_DOCUMENTOS();
  void SELECCIONAR_DOCUMENTO();

  data::Connection conexion_;
  bool elegido_ = false;
};

}  // namespace teskal::balancepick
