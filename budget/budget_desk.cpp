// BUDGETDESK: the budgets by account, reached by name ("BUDGETDESK.DLL").
#include "budget/frmpresup.h"
#include "budget/frmpresupbas.h"
#include "budget/frmpresupmv.h"
#include "budget/frmpuc.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

// Ties each form class to the library and form names it is reached by. Forms are opened by string,
// as in callForm with "FRMPRESUPBAS", so these names must stay as callers write them.
TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::budget::FRMPRESUP>("BUDGETDESK", "FRMPRESUP");
  registrar<teskal::budget::FRMPRESUPBAS>("BUDGETDESK", "FRMPRESUPBAS");
  registrar<teskal::budget::FRMPUC>("BUDGETDESK", "FRMPUC");
  registrar<teskal::budget::FRMPRESUPMV>("BUDGETDESK", "FRMPRESUPMV");
}
