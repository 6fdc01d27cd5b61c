// SAMPLEDESK: a small library of forms and one class, built as its own shared
// library and reached only by name, as the module libraries are.
#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "samples/sample_demo.h"

namespace teskal::samples {
namespace {

class CLSDEMO : public SampleDemo {
 public:
  CLSDEMO() {
    method("SALUDO", 2, [this](const objects::Args& a) {
      SALUDO(a[0].get<std::string>(), a[1].get<std::string>());
      return 0LL;
    });
    method("ACUMULAR", 2, [this](const objects::Args& a) {
      return ACUMULAR(a[0].get<long long>(), a[1].get<long long>());
    });
  }
  void SALUDO(std::string& nombre, std::string& saludo) override { saludo = "Hola, " + nombre; }
  long long ACUMULAR(long long& valor, long long& total) override {
    total += valor;
    return ++sums_;
  }

 private:
  long long sums_ = 0;
};

}  // namespace
}  // namespace teskal::samples

TESKAL_LIBRARY_ENTRY() {
  teskal::objects::registerClass<teskal::samples::CLSDEMO>("SAMPLEDESK.CLSDEMO");
}
