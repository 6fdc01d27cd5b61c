// MASTERCHECK: the master-code validation class, created by id
// ("MASTERCHECK.CLSVALMAE") by the capture forms.
#include "classes/mastercheck/clsvalmae.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

TESKAL_LIBRARY_ENTRY() {
  teskal::objects::registrar<teskal::mastercheck::CLSVALMAE>("MASTERCHECK", "CLSVALMAE");
}
