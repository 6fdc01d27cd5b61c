// STOCKDESK: the inventory voucher desk, its cost tools, the chooser of the
// purchase captures left unsaved, the lot, serial and kit forms and the kit
// and label report routines.
#include "common/comprobante/frmvertmp.h"
#include "platform/objects/library.h"
#include "platform/objects/registrar.h"
#include "stock/compras/frmcompra.h"
#include "stock/compras/frmlistaprecios.h"
#include "stock/compras/frmmodcompras.h"
#include "stock/consignacion/frmconsigna.h"
#include "stock/consignacion/frmconsigna2.h"
#include "stock/conteos/frmfisico.h"
#include "stock/conteos/frmfisico2019.h"
#include "stock/devcompras/frmdevcompr.h"
#include "stock/entradas/frmentrada.h"
#include "stock/escritorio/frmformatobarras.h"
#include "stock/escritorio/frminv.h"
#include "stock/escritorio/frmkit.h"
#include "stock/escritorio/frmmonitor1.h"
#include "stock/escritorio/frmpidecantidad.h"
#include "stock/escritorio/impinvkit.h"
#include "stock/escritorio/impprodbar.h"
#include "stock/frmimpor.h"
#include "stock/lotes_series/frmelotes.h"
#include "stock/lotes_series/frmeseries.h"
#include "stock/lotes_series/frmlotes.h"
#include "stock/lotes_series/frmseries.h"
#include "stock/lotes_series/frmslotes.h"
#include "stock/lotes_series/frmsseries.h"
#include "stock/recosteo/frmconcilia.h"
#include "stock/recosteo/frmrecostea.h"
#include "stock/salidas/frmentrega.h"
#include "stock/salidas/frmsalida.h"

namespace {

// Ties the inventory classes to the names by which STOCKDESK offers them. The entry routine goes
// once through the list, handing registrar a type, the library name and the form name, and opens
// nothing itself. The form name is the string given there, which need not match the class name.
// This small class exists because a registration carries no constructor arguments: it fixes the
// inventory captures as the argument of the shared chooser, so that it can be registered like the
// rest.
class FRMVERTMP_INV : public teskal::common::FRMVERTMP {
 public:
  FRMVERTMP_INV() : FRMVERTMP(Capturas::Inventario) {}
};

}  // namespace

// A form added to this library needs its header above and a line here; with the header alone, no
// name leads to it.
TESKAL_LIBRARY_ENTRY() {
  using teskal::objects::registrar;
  registrar<teskal::stock::FRMINV>("STOCKDESK", "FRMINV");
  // Registered under the shared chooser's name, so asking STOCKDESK for FRMVERTMP yields the one
  // bound to the inventory captures.
  registrar<FRMVERTMP_INV>("STOCKDESK", "FRMVERTMP");
  registrar<teskal::stock::FRMCOMPRA>("STOCKDESK", "FRMCOMPRA");
  registrar<teskal::stock::FRMSALIDA>("STOCKDESK", "FRMSALIDA");
  registrar<teskal::stock::FRMENTREGA>("STOCKDESK", "FRMENTREGA");
  registrar<teskal::stock::FRMENTRADA>("STOCKDESK", "FRMENTRADA");
  registrar<teskal::stock::FRMMODCOMPRAS>("STOCKDESK", "FRMMODCOMPRAS");
  registrar<teskal::stock::FRMDEVCOMPR>("STOCKDESK", "FRMDEVCOMPR");
  registrar<teskal::stock::FRMRECOSTEA>("STOCKDESK", "FRMRECOSTEA");
  registrar<teskal::stock::FRMCONCILIA>("STOCKDESK", "FRMCONCILIA");
  registrar<teskal::stock::FRMCONSIGNA>("STOCKDESK", "FRMCONSIGNA");
  registrar<teskal::stock::FRMCONSIGNA2>("STOCKDESK", "FRMCONSIGNA2");
  // The name is in lower case here, unlike the class. It is the text other code asks for, so its
  // spelling is part of the contract.
  registrar<teskal::stock::FRMLISTAPRECIOS>("STOCKDESK", "frmlistaprecios");
  registrar<teskal::stock::FRMSERIES>("STOCKDESK", "FRMSERIES");
  registrar<teskal::stock::FRMLOTES>("STOCKDESK", "FRMLOTES");
  registrar<teskal::stock::FRMSLOTES>("STOCKDESK", "FRMSLOTES");
  // The variants are classes of their own beside the base form, each with its own name, so
  // changing one registration leaves the others alone.
  registrar<teskal::stock::FRMSLOTESQUOV>("STOCKDESK", "FRMSLOTESQUOV");
  registrar<teskal::stock::FRMSSERIES>("STOCKDESK", "FRMSSERIES");
  registrar<teskal::stock::FRMSSERIES_VENTAS>("STOCKDESK", "FRMSSERIES_VENTAS");
  // The sales documents' builds, which SALESDESK registers under its own names.
  registrar<teskal::stock::FRMSLOTES_VENTAS>("STOCKDESK", "FRMSLOTES_VENTAS");
  registrar<teskal::stock::FRMELOTES>("STOCKDESK", "FRMELOTES");
  registrar<teskal::stock::FRMELOTESV>("STOCKDESK", "FRMELOTESV");
  registrar<teskal::stock::FRMELOTESQUOV>("STOCKDESK", "FRMELOTESQUOV");
  registrar<teskal::stock::FRMESERIES>("STOCKDESK", "FRMESERIES");
  registrar<teskal::stock::FRMPIDECANTIDAD>("STOCKDESK", "FRMPIDECANTIDAD");
  registrar<teskal::stock::FRMKIT>("STOCKDESK", "FRMKIT");
  registrar<teskal::stock::FRMFORMATOBARRAS>("STOCKDESK", "FRMFORMATOBARRAS");
  // The two report routines go through the same registration as the forms.
  registrar<teskal::stock::IMPINVKIT>("STOCKDESK", "IMPINVKIT");
  registrar<teskal::stock::IMPPRODBAR>("STOCKDESK", "IMPPRODBAR");
  registrar<teskal::stock::FRMFISICO>("STOCKDESK", "FRMFISICO");
  registrar<teskal::stock::FRMFISICO2019>("STOCKDESK", "FRMFISICO2019");
  registrar<teskal::stock::FRMIMPOR>("STOCKDESK", "FRMIMPOR");
  // Mixed case again, and to be kept as it is written.
  registrar<teskal::stock::FRMMONITOR1>("STOCKDESK", "FrmMonitor1");
}
