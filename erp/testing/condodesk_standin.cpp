// A module library for the main menu's tests: the condominium library is not
// among the deliverables, so this one, found only through TESKAL_LIBRARY_PATH,
// lets a test open FRMMOVPH of "CONDODESK.DLL" by name through a real load.
#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"

namespace {

class FRMMOVPH : public teskal::forms::Form {
 public:
  FRMMOVPH() : Form("FRMMOVPH") { setCaption("Propiedad Horizontal"); }
};

}  // namespace

TESKAL_LIBRARY_ENTRY() {
  teskal::forms::registerForm("CONDODESK", "FRMMOVPH", [] { return std::make_unique<FRMMOVPH>(); });
}
