// LEDGERVIEW: the accounting query, a library the main menu opens by name
// ("FRMLEDGERVIEW" of "LEDGERVIEW.DLL").
#include "ledgerview/frmledgerview.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::ledgerview::FRMLEDGERVIEW>("LEDGERVIEW", "FRMLEDGERVIEW");
}
