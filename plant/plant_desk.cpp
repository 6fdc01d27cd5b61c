// PLANTDESK: the manufacturing desk, the production-order capture, the
// production entry, the production information of a customer-order line and its photo viewer,
// the production monitor, the batch-plant import and the raw-material
// transformation.
#include "common/forms/frmfoto.h"
#include "plant/frmedp.h"
#include "plant/frmfab.h"
#include "plant/frmimpor.h"
#include "plant/frmmonitor.h"
#include "plant/frmmpedp.h"
#include "plant/frmodp.h"
#include "plant/frmverped.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::plant::FRMFAB>("PLANTDESK", "FRMFAB");
  registrar<teskal::plant::FRMEDP>("PLANTDESK", "FRMEDP");
  registrar<teskal::plant::FRMCHKEDP>("PLANTDESK", "FRMCHKEDP");
  registrar<teskal::plant::FRMODP>("PLANTDESK", "FRMODP");
  registrar<teskal::plant::FRMVERPED>("PLANTDESK", "FRMVERPED");
  registrar<teskal::common::FRMFOTO>("PLANTDESK", "FRMFOTO");
  registrar<teskal::plant::FRMMONITOR>("PLANTDESK", "FRMMONITOR");
  registrar<teskal::plant::FRMIMPOR>("PLANTDESK", "FRMIMPOR");
  registrar<teskal::plant::FRMMPEDP>("PLANTDESK", "FRMMPEDP");
}
