// SEEKFORM: the master-record search and its stock pop-up, reached by name
// ("SEEKFORM.dll") from every module.
#include <memory>

#include "lookups/frmversaldo.h"
#include "lookups/seekform.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"

TESKAL_LIBRARY_ENTRY() {
  using namespace teskal;
  forms::registerForm("SEEKFORM", "SEEKFORM", [] { return std::make_unique<lookups::SEEKFORM>(); });
  forms::registerForm("SEEKFORM", "FRMVERSALDO",
                      [] { return std::make_unique<lookups::FRMVERSALDO>(); });
}
