// LEDGERDESK: the accounting voucher list and capture, the unsaved-capture
// chooser they resume from, the adjustments generator, the fiscal
// reconciliation and the NIIF synchronisation.
#include "common/comprobante/frmvertmp.h"
#include "ledger/frmcfiscal.h"
#include "ledger/frmcfiscalmov.h"
#include "ledger/frmgenaju.h"
#include "ledger/frmmovcap.h"
#include "ledger/frmmovctb.h"
#include "ledger/frmsyncniif.h"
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
  registrar<teskal::ledger::FRMCFISCAL>("LEDGERDESK", "FRMCFISCAL");
  registrar<teskal::ledger::FRMCFISCALMOV>("LEDGERDESK", "FRMCFISCALMOV");
  registrar<teskal::ledger::FRMSYNCNIIF>("LEDGERDESK", "FRMSYNCNIIF");
  registrar<teskal::ledger::FRMGENAJU>("LEDGERDESK", "FRMGENAJU");
}
