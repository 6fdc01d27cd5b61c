// AUDITVIEW: the audit-log query, a library the main menu opens by name
// ("FRMAUDITVIEW" of "AUDITVIEW.DLL").
#include "auditview/frmauditview.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::auditview::FRMAUDITVIEW>("AUDITVIEW", "FRMAUDITVIEW");
}
