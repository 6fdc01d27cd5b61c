// STOCKDESK: the inventory voucher desk, its cost tools and the chooser of
// the purchase captures left unsaved.
#include "common/frmvertmp.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"
#include "stock/frmconcilia.h"
#include "stock/frminv.h"
#include "stock/frmmodcompras.h"
#include "stock/frmrecostea.h"

namespace {

class FRMVERTMP_INV : public teskal::common::FRMVERTMP {
 public:
  FRMVERTMP_INV() : FRMVERTMP(Capturas::Inventario) {}
};

}  // namespace

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::stock::FRMINV>("STOCKDESK", "FRMINV");
  registrar<FRMVERTMP_INV>("STOCKDESK", "FRMVERTMP");
  registrar<teskal::stock::FRMMODCOMPRAS>("STOCKDESK", "FRMMODCOMPRAS");
  registrar<teskal::stock::FRMRECOSTEA>("STOCKDESK", "FRMRECOSTEA");
  registrar<teskal::stock::FRMCONCILIA>("STOCKDESK", "FRMCONCILIA");
}
