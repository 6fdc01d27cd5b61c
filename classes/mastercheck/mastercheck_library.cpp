// MASTERCHECK: the master-code validation class, created by the capture forms
// by its id, "MASTERCHECK.CLSVALMAE", or by the id of its version,
// "MASTERCHECK.CLSVALMAE.2011": both make the same class.
#include "classes/mastercheck/clsvalmae.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::mastercheck::CLSVALMAE;
  teskal::objects::registrar<CLSVALMAE>("MASTERCHECK", "CLSVALMAE");
  teskal::objects::registrar<CLSVALMAE>("MASTERCHECK", "CLSVALMAE.2011");
}
