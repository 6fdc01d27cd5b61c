// SALESDESK: the sales library. FRMVEN, the sales document browser, is the
// form the main menu opens; FRMFACTURA captures an invoice.
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"
#include "sales/frmfactura.h"
#include "sales/frmven.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::sales::FRMVEN>("SALESDESK", "FRMVEN");
  registrar<teskal::sales::FRMFACTURA>("SALESDESK", "FRMFACTURA");
}
