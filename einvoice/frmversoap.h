#pragma once
// FRMVERSOAP, "Respuesta XML DIAN": the authority's answer the desk hands
// over in LINKAGE-VER-SOAP, to read.
#include "platform/forms/form.h"

namespace teskal::einvoice {

class FRMVERSOAP : public forms::Form {
 public:
  FRMVERSOAP();
};

}  // namespace teskal::einvoice
