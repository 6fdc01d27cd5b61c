// NOTEFORM: records an event with the user's comment, reached by name
// ("NOTEFORM" of "NOTEFORM.dll") from the master-record search.
#include <memory>

#include "lookups/noteform/noteform.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"

TESKAL_LIBRARY_ENTRY() {
  teskal::forms::registerForm("NOTEFORM", "NOTEFORM",
                              [] { return std::make_unique<teskal::noteform::NOTEFORM>(); });
}
