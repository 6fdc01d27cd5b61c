// LEDGERDESK: the accounting voucher forms and the unsaved-capture chooser
// they resume from.
#include "common/frmvertmp.h"
#include "ledger/frmmovcap.h"
#include "ledger/frmmovctb.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

namespace {

class FRMVERTMP_CONTA : public teskal::common::FRMVERTMP {
 public:
  FRMVERTMP_CONTA() : FRMVERTMP(Capturas::Contables) {}
};

}  // namespace

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::ledger::FRMMOVCAP>("LEDGERDESK", "FRMMOVCAP");
  registrar<teskal::ledger::FRMMOVCTB>("LEDGERDESK", "FRMMOVCTB");
  registrar<FRMVERTMP_CONTA>("LEDGERDESK", "FRMVERTMP");
}
