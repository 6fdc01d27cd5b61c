// PRINTKIT: the document print class, created by id ("PRINTKIT.CLSIMPDOC",
// or its versioned id "PRINTKIT.CLSIMPDOC.1") by the forms that print.
#include "classes/printkit/clsimpdoc.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::printkit::CLSIMPDOC>("PRINTKIT", "CLSIMPDOC");
  registrar<teskal::printkit::CLSIMPDOC>("PRINTKIT", "CLSIMPDOC.1");
}
