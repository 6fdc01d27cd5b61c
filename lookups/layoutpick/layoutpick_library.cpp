// LAYOUTPICK: the report template of a kind, picked before printing; reached
// by name ("FRMLAYOUTPICKTO" of "LAYOUTPICK.dll") from the inventory desk.
#include <memory>

#include "lookups/layoutpick/frmlayoutpickto.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"

TESKAL_LIBRARY_ENTRY() {
  teskal::forms::registerForm("LAYOUTPICK", "FRMLAYOUTPICKTO", [] {
    return std::make_unique<teskal::layoutpick::FRMLAYOUTPICKTO>();
  });
}
