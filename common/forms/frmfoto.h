#pragma once
// FRMFOTO, "Imagen de Fotografía": the picture file named by LINKAGE-FOTO,
// shown large. The production order's details and the workshop's history
// each register it under their library's name.
#include "platform/forms/form.h"

namespace teskal::common {

class FRMFOTO : public forms::Form {
 public:
  FRMFOTO();
};

}  // namespace teskal::common
