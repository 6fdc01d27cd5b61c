#include "erp/erp_forms.h"

#include <memory>

#include "erp/frmacercade.h"
#include "erp/frmactualizar.h"
#include "erp/frmbv.h"
#include "erp/frmcambioclave.h"
#include "erp/frmemp.h"
#include "erp/frmlemp.h"
#include "erp/frmpwd.h"
#include "erp/frmpwdproceso.h"
#include "erp/mnuctb.h"
#include "erp/placeholder_forms.h"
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
  registrar<FRMEMP>("FRMEMP");
  registrar<FRMACTUALIZAR>("FRMACTUALIZAR");
  registrar<FRMBV>("FRMBV");
  registrar<FRMACERCADE>("FRMACERCADE");
  registrar<CfForm1>("CfForm1");
  registrar<FRMCONSTRUC>("FRMCONSTRUC");
  registrar<MNUCTB>("MNUCTB");
}

}  // namespace teskal::erp
