// BALANCEPICK: the open control documents of an account, one chosen; reached
// by name ("BALANCEPICK.DLL") from the voucher and payable captures.
#include <memory>

#include "lookups/balancepick/balancepick.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"

TESKAL_LIBRARY_ENTRY() {
  using namespace teskal;
  forms::registerForm("BALANCEPICK", "BALANCEPICK",
                      [] { return std::make_unique<balancepick::BALANCEPICK>(); });
}
