#pragma once
// FRMPIDEFECHA, "Captura Fecha Comprobante": the date the desk gives its
// marked documents, shown from LINKAGE-FE-FECHA (today's date when it holds
// none) and written back as "yyyy/mm/dd" only by "Aceptar", which aceptado()
// then tells; the close box leaves the record as it was.
#include "platform/forms/form.h"

namespace teskal::einvoice {

class FRMPIDEFECHA : public forms::Form {
 public:
  FRMPIDEFECHA();
  bool aceptado() const { return aceptado_; }

 private:
  bool aceptado_ = false;
};

}  // namespace teskal::einvoice
