#pragma once
#include "platform/forms/form.h"

namespace teskal::samples {

// A dialog called by FRMUNO: edits the name of SAMPLEDESK-LINKAGE.
class FRMDOS : public forms::Form {
 public:
  FRMDOS();

 private:
  void opened();
  void aceptar();
};

}  // namespace teskal::samples
