// DUESVIEW: the instalments of a third party's granted credits, reached by
// name ("FRMCUOTAS" of "DUESVIEW.DLL") from the cash receipt.
#include <memory>

#include "lookups/duesview/frmcuotas.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"

TESKAL_LIBRARY_ENTRY() {
  teskal::forms::registerForm("DUESVIEW", "FRMCUOTAS",
                              [] { return std::make_unique<teskal::duesview::FRMCUOTAS>(); });
}
