// USERDESK: the users of the system and what each may use in a company. The
// company list opens FRMMANUSR by name; it calls FRMMANUSR2 and FRMCOPUSER
// of this library.
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"
#include "users/frmclaveproceso.h"
#include "users/frmcopuser.h"
#include "users/frmmanusr.h"
#include "users/frmmanusr2.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::users::FRMMANUSR>("USERDESK", "FRMMANUSR");
  registrar<teskal::users::FRMMANUSR2>("USERDESK", "FRMMANUSR2");
  registrar<teskal::users::FRMCOPUSER>("USERDESK", "FRMCOPUSER");
  registrar<teskal::users::FRMCLAVEPROCESO>("USERDESK", "FRMCLAVEPROCESO");
}
