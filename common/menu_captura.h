#pragma once
// The menus a voucher capture opens with: File (save with Ctrl+S, a
// separator, leave with Ctrl+X) and an empty Edit, MnuEdicion, that each
// form fills with its own commands.
#include "platform/forms/form.h"

namespace teskal::common {

void menuCaptura(forms::Form& f);

}  // namespace teskal::common
