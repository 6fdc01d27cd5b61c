#include "erp/erp_forms.h"

#include <memory>

#include "erp/frmcambioclave.h"
#include "erp/frmlemp.h"
#include "erp/frmpwd.h"
#include "erp/frmpwdproceso.h"
#include "platform/forms/registry.h"

namespace teskal::erp {

namespace {
template <class F>
void registrar(const char* name) {
  forms::registerForm(kLibrary, name, [] { return std::make_unique<F>(); });
}
}  // namespace

void registerErpForms() {
  registrar<FRMPWD>("FRMPWD");
  registrar<FRMLEMP>("FRMLEMP");
  registrar<FRMCAMBIOCLAVE>("FRMCAMBIOCLAVE");
  registrar<FRMPWDPROCESO>("FRMPWDPROCESO");
}

}  // namespace teskal::erp
