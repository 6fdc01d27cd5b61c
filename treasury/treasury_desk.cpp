// TREASDESK: the treasury library. FRMMOVTES, the treasury voucher browser,
// is the form the main menu opens; it calls the capture forms by name. The
// library's routine INVIERTEFEC is offered by name (TREASDESK.CLSRUTINAS),
// as the common routines are.
#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "platform/objects/registrar.h"
#include "treasury/frmcde.h"
#include "treasury/frmcng.h"
#include "treasury/frmcxp.h"
#include "treasury/frmimpchq.h"
#include "treasury/frmmora.h"
#include "treasury/frmmovtes.h"
#include "treasury/frmrdc.h"
#include "treasury/inviertefec.h"

namespace teskal::treasury {
namespace {

class CLSRUTINAS : public objects::Object {
 public:
  CLSRUTINAS() {
    method("INVIERTEFEC", 1, [](const objects::Args& a) {
      INVIERTEFEC(a[0].get<records::Text<10>>());
      return 0LL;
    });
  }
};

}  // namespace
}  // namespace teskal::treasury

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::treasury::FRMMOVTES>("TREASDESK", "FRMMOVTES");
  registrar<teskal::treasury::FRMCDE>("TREASDESK", "FRMCDE");
  registrar<teskal::treasury::FRMCNG>("TREASDESK", "FRMCNG");
  registrar<teskal::treasury::FRMCXP>("TREASDESK", "FRMCXP");
  registrar<teskal::treasury::FRMIMPCHQ>("TREASDESK", "FRMIMPCHQ");
  registrar<teskal::treasury::FRMRDC>("TREASDESK", "FRMRDC");
  registrar<teskal::treasury::FrmMora>("TREASDESK", "FrmMora");
  registrar<teskal::treasury::CLSRUTINAS>("TREASDESK", "CLSRUTINAS");
}
