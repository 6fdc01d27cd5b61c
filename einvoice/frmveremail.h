#pragma once
// FRMVEREMAIL, "Consulta datos Factura Electrónica": the customer's e-mail
// address the desk hands over in LINKAGE-FE-EMAIL, corrected and handed back
// by "Actualizar"; any other way out leaves the record as the desk filled it.
#include "platform/forms/form.h"

namespace teskal::einvoice {

class FRMVEREMAIL : public forms::Form {
 public:
  FRMVEREMAIL();
};

}  // namespace teskal::einvoice
