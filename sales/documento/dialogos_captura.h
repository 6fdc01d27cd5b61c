#pragma once
// Small dialogs of the sales capture forms, each called by name and waited
// for; the caller presets the shared record, the dialog fills it when the
// user accepts, and closing the window leaves it as it was.
//   FRMCAMBIO        the change to return on the cash received (LK-EFECTIVO)
//   FrmPidePeso      the final weight of a product (LK-PESO-PRODUCTO)
//   FrmDescuentoFac  a discount on the whole document (LK-DESCUENTO-FACTURA)
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMCAMBIO : public forms::Form {
 public:
  FRMCAMBIO();
  void TOTALIZAR_FORMULARIO();

 private:
  void agregar();
};

class FRMPIDEPESO : public forms::Form {
 public:
  FRMPIDEPESO();
};

class FRMDESCUENTOFAC : public forms::Form {
 public:
  FRMDESCUENTOFAC();
  void SALVAR_DATOS();
};

}  // namespace teskal::sales
