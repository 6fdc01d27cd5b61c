// STOCKVIEW: the inventory query, a library the main menu and the point of
// sale open by name ("FRMSTOCKVIEW" of "STOCKVIEW.DLL"), with its stock card
// and the lot and serial edits the card calls.
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"
#include "stockview/frmkardex.h"
#include "stockview/frmmodlot.h"
#include "stockview/frmmodser.h"
#include "stockview/frmstockview.h"

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::stockview::FRMSTOCKVIEW>("STOCKVIEW", "FRMSTOCKVIEW");
  registrar<teskal::stockview::FrmKardex>("STOCKVIEW", "FrmKardex");
  registrar<teskal::stockview::FrmModLot>("STOCKVIEW", "FrmModLot");
  registrar<teskal::stockview::FrmModSer>("STOCKVIEW", "FrmModSer");
}
