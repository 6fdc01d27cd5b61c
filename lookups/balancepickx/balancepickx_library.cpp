// BALANCEPICKX: the open control documents of an account, several marked for
// a cash receipt or a disbursement, and its list dialog; reached by name
// ("BALANCEPICKX.DLL") from the treasury captures.
#include <memory>

#include "common/forms/frmlista.h"
#include "lookups/balancepickx/balancepickx.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"

TESKAL_LIBRARY_ENTRY() {
  using namespace teskal;
  forms::registerForm("BALANCEPICKX", "BALANCEPICK",
                      [] { return std::make_unique<balancepickx::BALANCEPICK>(); });
  forms::registerForm("BALANCEPICKX", "FRMLISTA", [] {
    return std::make_unique<common::FRMLISTA>(common::FRMLISTA::Lista::Saldos);
  });
}
