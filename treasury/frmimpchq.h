#pragma once
// FRMIMPCHQ, "Selección Formato": the voucher or the cheque format; the
// choice is left in LINKAGE-TIPO-FORMATO when the dialog closes.
#include "platform/forms/form.h"

namespace teskal::treasury {

class FRMIMPCHQ : public forms::Form {
 public:
  FRMIMPCHQ();
};

}  // namespace teskal::treasury
