#pragma once
// FrmLiberaFac, "Liberar número de factura": removes the registry row of one
// invoice voucher type and number (movinv_rel_facturas), so the number no
// longer counts as registered. The invoice, its lines and its accounting stay
// as they are. Administrators reach it from the sales browser's tools.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::sales {

class FrmLiberaFac : public forms::Form {
 public:
  FrmLiberaFac();

  void SALVAR_DATOS();

 private:
  void abrir();

  data::Connection conexion_;
};

}  // namespace teskal::sales
