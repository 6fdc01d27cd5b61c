// FUELDESK: the service-station desk, reached by name ("FUELDESK.DLL").
#include "fuel/frmdetalles.h"
#include "fuel/frmeds.h"
#include "fuel/frmedsconfig.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  // Forms are opened by these two names, form and library, as in open("FRMEDS", "FUELDESK.DLL"); a
  // changed text here breaks such calls.
  registrar<teskal::fuel::FRMEDS>("FUELDESK", "FRMEDS");
  registrar<teskal::fuel::FRMEDSCONFIG>("FUELDESK", "FRMEDSCONFIG");
  registrar<teskal::fuel::FRMDETALLES>("FUELDESK", "FRMDETALLES");
}
