#pragma once
#include "platform/forms/form.h"

namespace teskal::samples {

// The sample library's entry form: greets through CLSDEMO and calls FRMDOS.
class FRMUNO : public forms::Form {
 public:
  FRMUNO();

 private:
  void saludar();
  void llamarDos();
};

}  // namespace teskal::samples
