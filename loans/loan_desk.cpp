// LOANDESK: the credits module, reached by name ("LOANDESK.DLL").
#include "loans/frmcred.h"
#include "loans/frmpolitica.h"
#include "loans/frmprestamo.h"
#include "loans/frmrefinancia.h"
#include "loans/frmverrefin.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

// Ties each loan form class to a module and form name, the pair a caller passes to open it, as in
// "FRMVERREFIN" with "LOANDESK.DLL"; renaming one here breaks callers at run time, not at build.
TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::loans::FRMCRED>("LOANDESK", "FRMCRED");
  registrar<teskal::loans::FRMPRESTAMO>("LOANDESK", "FRMPRESTAMO");
  registrar<teskal::loans::FRMPOLITICA>("LOANDESK", "FRMPOLITICA");
  registrar<teskal::loans::FRMVERREFIN>("LOANDESK", "FRMVERREFIN");
  registrar<teskal::loans::FRMREFINANCIA>("LOANDESK", "FRMREFINANCIA");
}
