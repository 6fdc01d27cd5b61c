#pragma once
// FRMCAPCUFE, "Consulta datos Factura Electrónica": the CUFE or CUDE of a
// received document to load, shown from LINKAGE-FE-CUFE and written back only
// by "Cargar documento electrónico" (or Enter), which aceptado() then tells;
// the close box leaves the record as it was.
#include "platform/forms/form.h"

namespace teskal::einvoice {

class FRMCAPCUFE : public forms::Form {
 public:
  FRMCAPCUFE();
  bool aceptado() const { return aceptado_; }

 private:
  bool aceptado_ = false;
};

}  // namespace teskal::einvoice
