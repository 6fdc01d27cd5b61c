// SAMPLEDESK: a small library of forms and one class, built as its own shared
// library and reached only by name, as the module libraries are. FRMMUESTRAS
// is the master form the module forms are made after.
#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "platform/objects/registrar.h"
#include "samples/frmdocmuestras.h"
#include "samples/frmmuestras.h"
#include "samples/loader/frmdos.h"
#include "samples/loader/frmuno.h"
#include "samples/loader/sample_demo.h"

namespace teskal::samples {
namespace {

class CLSDEMO : public SampleDemo {
 public:
  CLSDEMO() {
    method("SALUDO", 2, [this](const objects::Args& a) {
      SALUDO(a[0].get<records::Text<20>>(), a[1].get<records::Text<40>>());
      return 0LL;
    });
    method("ACUMULAR", 2, [this](const objects::Args& a) {
      return ACUMULAR(a[0].get<records::Digits<9>>(), a[1].get<records::Digits<9>>());
    });
  }
  void SALUDO(records::Text<20>& nombre, records::Text<40>& saludo) override {
    saludo = "Hola, " + nombre.trimmed();
  }
  long long ACUMULAR(records::Digits<9>& valor, records::Digits<9>& total) override {
    total = total.value() + valor.value();
    return ++sums_;
  }

 private:
  long long sums_ = 0;
};

}  // namespace
}  // namespace teskal::samples

TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::samples::FRMUNO>("SAMPLEDESK", "FRMUNO");
  registrar<teskal::samples::FRMDOS>("SAMPLEDESK", "FRMDOS");
  registrar<teskal::samples::FRMMUESTRAS>("SAMPLEDESK", "FRMMUESTRAS");
  registrar<teskal::samples::FRMDOCMUESTRAS>("SAMPLEDESK", "FRMDOCMUESTRAS");
  registrar<teskal::samples::CLSDEMO>("SAMPLEDESK", "CLSDEMO");
}
