// PARTYFORM: the master of third parties, its link-type dialog and the
// routines the library offers by name (PARTYFORM.CLSRUTINAS: TERVER, FORMAFEC).
#include "common/text/formafec.h"
#include "party/frmcreavinculo.h"
#include "party/partyform.h"
#include "party/terver.h"
#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "platform/objects/registrar.h"

namespace teskal::party {
namespace {

class CLSRUTINAS : public objects::Object {
 public:
  CLSRUTINAS() {
    using records::Text;
    method("TERVER", 5, [](const objects::Args& a) {
      TERVER(a[0].get<Text<60>>(), a[1].get<Text<60>>(), a[2].get<Text<60>>(), a[3].get<Text<60>>(),
             a[4].get<Text<100>>());
      return 0LL;
    });
    method("FORMAFEC", 1, [](const objects::Args& a) {
      FORMAFEC(a[0].get<Text<10>>());
      return 0LL;
    });
  }
};

}  // namespace
}  // namespace teskal::party

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<PARTYFORM>("PARTYFORM", "PARTYFORM");
  registrar<FRMCREAVINCULO>("PARTYFORM", "FRMCREAVINCULO");
  registrar<teskal::party::CLSRUTINAS>("PARTYFORM", "CLSRUTINAS");
}
