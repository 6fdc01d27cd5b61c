// EINVDESK: the electronic-documents desk and the forms it calls by name
// ("FRMFE" of "EINVDESK.DLL" from the main menu).
#include <memory>

#include "common/forms/frmlista.h"
#include "einvoice/frmcapcufe.h"
#include "einvoice/frmconexav.h"
#include "einvoice/frmconfig.h"
#include "einvoice/frmctrlnum.h"
#include "einvoice/frmdianresol.h"
#include "einvoice/frmfe.h"
#include "einvoice/frmlisproceso.h"
#include "einvoice/frmpidefecha.h"
#include "einvoice/frmveremail.h"
#include "einvoice/frmversoap.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"

// Registers the desk and its dialogs under the library name EINVDESK, so that callers open them by
// text name instead of by class. Ten forms are given as plain classes; the shared list form needs
// a constructor argument and goes in through a factory. The registered name is the one callers
// must use, even where the form calls itself otherwise, as FRMCONEXAV does.
TESKAL_LIBRARY_ENTRY() {
  using namespace teskal;
  using objects::registrar;
  registrar<einvoice::FRMFE>("EINVDESK", "FRMFE");
  registrar<einvoice::FRMCONFIG>("EINVDESK", "FRMCONFIG");
  registrar<einvoice::FRMDIANRESOL>("EINVDESK", "FRMDIANRESOL");
  registrar<einvoice::FRMCTRLNUM>("EINVDESK", "FRMCTRLNUM");
  registrar<einvoice::FRMVEREMAIL>("EINVDESK", "FRMVEREMAIL");
  registrar<einvoice::FRMVERSOAP>("EINVDESK", "FRMVERSOAP");
  registrar<einvoice::FRMCAPCUFE>("EINVDESK", "FRMCAPCUFE");
  registrar<einvoice::FRMLISPROCESO>("EINVDESK", "FRMLISPROCESO");
  registrar<einvoice::FRMPIDEFECHA>("EINVDESK", "FRMPIDEFECHA");
  registrar<einvoice::FRMCONEXAV>("EINVDESK", "FRMCONEXAV");
  // The lambda fixes the Documentos list, and each call builds a new form that belongs to whoever
  // receives the pointer.
  forms::registerForm("EINVDESK", "FRMLISTA", [] {
    return std::make_unique<common::FRMLISTA>(common::FRMLISTA::Lista::Documentos);
  });
}
