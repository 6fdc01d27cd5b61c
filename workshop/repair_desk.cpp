// REPAIRDESK: the workshop (technical service), reached by name ("REPAIRDESK.DLL").
#include "common/forms/frmfoto.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"
#include "workshop/frmcomen.h"
#include "workshop/frmconsmov.h"
#include "workshop/frmequipo.h"
#include "workshop/frmestpar.h"
#include "workshop/frmgrutal.h"
#include "workshop/frmmae.h"
#include "workshop/frmmotivo.h"
#include "workshop/frmmov.h"
#include "workshop/frmreportes.h"
#include "workshop/frmtomafoto.h"
#include "workshop/impcomp.h"
#include "workshop/mnutaller.h"

// Puts the workshop's forms and the IMPCOMP program within reach of callers that ask for them by
// name. Each form class is tied to the library name REPAIRDESK and its own form name, so opening
// "FRMMOV" from "REPAIRDESK.DLL" arrives at the class registered here.
TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::workshop::MNUTALLER>("REPAIRDESK", "MNUTALLER");
  registrar<teskal::workshop::FRMMAE>("REPAIRDESK", "FRMMAE");
  registrar<teskal::workshop::FRMGRUTAL>("REPAIRDESK", "FRMGRUTAL");
  registrar<teskal::workshop::FRMMOTIVO>("REPAIRDESK", "FRMMOTIVO");
  registrar<teskal::workshop::FRMEQUIPO>("REPAIRDESK", "FRMEQUIPO");
  registrar<teskal::workshop::FRMESTPAR>("REPAIRDESK", "FRMESTPAR");
  registrar<teskal::workshop::FrmReportes>("REPAIRDESK", "FrmReportes");
  registrar<teskal::workshop::FRMMOV>("REPAIRDESK", "FRMMOV");
  registrar<teskal::workshop::FRMTOMAFOTO>("REPAIRDESK", "FRMTOMAFOTO");
  registrar<teskal::workshop::FRMCOMEN>("REPAIRDESK", "FRMCOMEN");
  registrar<teskal::workshop::FRMCONSMOV>("REPAIRDESK", "FRMCONSMOV");
  // This form belongs to the common namespace, yet it is registered under REPAIRDESK so that it is
  // reached like the workshop's own.
  registrar<teskal::common::FRMFOTO>("REPAIRDESK", "FRMFOTO");
  teskal::workshop::registrarImpcomp();
}
