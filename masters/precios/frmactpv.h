#pragma once
// FRMACTPV, "Actualiza precios de venta": the layout of an update of product
// fields from a source file. It updates nothing; it is offered by its name
// only, and the spreadsheet price update does the work.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMACTPV : public forms::Form {
 public:
  FRMACTPV();

 private:
  data::Connection conexion_;  // CONEXION-ADO
};

}  // namespace teskal::masters
