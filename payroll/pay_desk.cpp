// PAYDESK: the payroll module, reached by name ("PAYDESK.DLL").
#include "payroll/frmcalendar.h"
#include "payroll/frmcen.h"
#include "payroll/frmconc.h"
#include "payroll/frmempl.h"
#include "payroll/frmfecprima.h"
#include "payroll/frmliqcto.h"
#include "payroll/frmliquida.h"
#include "payroll/frmmodliq.h"
#include "payroll/frmnom.h"
#include "payroll/frmnove.h"
#include "payroll/frmnoveconc.h"
#include "payroll/frmofi.h"
#include "payroll/frmpagonom.h"
#include "payroll/frmpidecen.h"
#include "payroll/frmselempl.h"
#include "payroll/frmselfe.h"
#include "payroll/frmselper.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

// Makes each form of the module available by name: callers open a form with its name and the
// library's, as in "FRMNOVE" from "PAYDESK.DLL". A form without a line here cannot be found that
// way, even if its class is compiled in.
TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  // The class and the text are given separately and the compiler does not compare them, so a
  // mistyped name shows up only when the form is opened.
  registrar<teskal::payroll::FRMNOM>("PAYDESK", "FRMNOM");
  registrar<teskal::payroll::FRMEMPL>("PAYDESK", "FRMEMPL");
  registrar<teskal::payroll::FRMLIQUIDA>("PAYDESK", "FRMLIQUIDA");
  registrar<teskal::payroll::FRMPIDECEN>("PAYDESK", "FRMPIDECEN");
  registrar<teskal::payroll::FRMSELPER>("PAYDESK", "FRMSELPER");
  registrar<teskal::payroll::FRMNOVE>("PAYDESK", "FRMNOVE");
  registrar<teskal::payroll::FRMNOVECONC>("PAYDESK", "FRMNOVECONC");
  registrar<teskal::payroll::FRMCALENDAR>("PAYDESK", "FRMCALENDAR");
  registrar<teskal::payroll::FRMCONC>("PAYDESK", "FRMCONC");
  registrar<teskal::payroll::FRMCEN>("PAYDESK", "FRMCEN");
  registrar<teskal::payroll::FRMOFI>("PAYDESK", "FRMOFI");
  // The payslip editor, the payment posting and the small dialogs.
  registrar<teskal::payroll::FRMMODLIQ>("PAYDESK", "FRMMODLIQ");
  registrar<teskal::payroll::FRMPAGONOM>("PAYDESK", "FRMPAGONOM");
  registrar<teskal::payroll::FRMLIQCTO>("PAYDESK", "FRMLIQCTO");
  registrar<teskal::payroll::FRMFECPRIMA>("PAYDESK", "FRMFECPRIMA");
  registrar<teskal::payroll::FRMSELEMPL>("PAYDESK", "FRMSELEMPL");
  // No include above bears this form's name; its class arrives through another form's header, so
  // check this line before dropping an include.
  registrar<teskal::payroll::FRMACEPTARANONIT>("PAYDESK", "FRMACEPTARANONIT");
  // The electronic payroll month.
  registrar<teskal::payroll::FRMSELFE>("PAYDESK", "FRMSELFE");
}
