#pragma once
// FRMPIDECANTIDAD: asks for one quantity; End in the box accepts it into
// LINKAGE-CANTIDAD (cut to 2 decimals, no sign; a text that is no number
// gives 0) and closes. Closed otherwise, the record stays as the caller set it.
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMPIDECANTIDAD : public forms::Form {
 public:
  FRMPIDECANTIDAD();
};

}  // namespace teskal::stock
