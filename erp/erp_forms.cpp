#include "erp/erp_forms.h"

#include "erp/cierres/frmbloqueaper.h"
#include "erp/cierres/frmcierrectb.h"
#include "erp/cierres/frmcierreinv.h"
#include "erp/cierres/frmrenumctb.h"
#include "erp/empresa/frmemp.h"
#include "erp/empresa/frmlemp.h"
#include "erp/herramientas/frmbortmp.h"
#include "erp/herramientas/frmcamcta.h"
#include "erp/herramientas/frmcamest.h"
#include "erp/herramientas/frmcamfec.h"
#include "erp/herramientas/frmcamprod.h"
#include "erp/herramientas/frmcamsuc.h"
#include "erp/herramientas/frmcamter.h"
#include "erp/herramientas/frmcamvend.h"
#include "erp/herramientas/frmcopmae.h"
#include "erp/herramientas/frmhabrem.h"
#include "erp/herramientas/frmpwdproceso.h"
#include "erp/herramientas/frmsql.h"
#include "erp/menu/frmacercade.h"
#include "erp/menu/frmactualizar.h"
#include "erp/menu/frmbv.h"
#include "erp/menu/frmcambioclave.h"
#include "erp/menu/frmpwd.h"
#include "erp/menu/mnuctb.h"
#include "erp/menu/placeholder_forms.h"
#include "erp/reports/familias_reportes.h"
#include "erp/reports/frmreportes.h"
#include "platform/objects/registrar.h"

namespace teskal::erp {

void registerErpForms() {
  // Once per run: a test's stand-in for one of these forms stays in place.
  static bool registrados = false;
  if (registrados) return;
  registrados = true;
  objects::registrar<FRMPWD>(kLibrary, "FRMPWD");
  objects::registrar<FRMLEMP>(kLibrary, "FRMLEMP");
  objects::registrar<FRMCAMBIOCLAVE>(kLibrary, "FRMCAMBIOCLAVE");
  objects::registrar<FRMPWDPROCESO>(kLibrary, "FRMPWDPROCESO");
  objects::registrar<FRMEMP>(kLibrary, "FRMEMP");
  objects::registrar<FRMACTUALIZAR>(kLibrary, "FRMACTUALIZAR");
  objects::registrar<FRMBV>(kLibrary, "FRMBV");
  objects::registrar<FRMACERCADE>(kLibrary, "FRMACERCADE");
  objects::registrar<CfForm1>(kLibrary, "CfForm1");
  objects::registrar<FRMCONSTRUC>(kLibrary, "FRMCONSTRUC");
  objects::registrar<MNUCTB>(kLibrary, "MNUCTB");
  objects::registrar<reports::FrmReportes>(kLibrary, "FrmReportes");
  reports::registrarFamiliasReportes();
  objects::registrar<FRMCAMSUC>(kLibrary, "FRMCAMSUC");
  objects::registrar<FRMHABREM>(kLibrary, "FRMHABREM");
  objects::registrar<FRMCAMVEND>(kLibrary, "FRMCAMVEND");
  objects::registrar<FRMCAMCTA>(kLibrary, "FRMCAMCTA");
  objects::registrar<FRMCAMEST>(kLibrary, "FRMCAMEST");
  objects::registrar<FRMCAMFEC>(kLibrary, "FRMCAMFEC");
  objects::registrar<FRMCAMTER>(kLibrary, "FRMCAMTER");
  objects::registrar<FRMCAMPROD>(kLibrary, "FRMCAMPROD");
  objects::registrar<FRMCIERRECTB>(kLibrary, "FRMCIERRECTB");
  objects::registrar<FRMBLOQUEAPER>(kLibrary, "FRMBLOQUEAPER");
  objects::registrar<FRMRENUMCTB>(kLibrary, "FRMRENUMCTB");
  objects::registrar<FRMCIERREINV>(kLibrary, "FRMCIERREINV");
  objects::registrar<FRMSQL>(kLibrary, "FRMSQL");
  objects::registrar<FRMBORTMP>(kLibrary, "FRMBORTMP");
  objects::registrar<FRMCOPMAE>(kLibrary, "FRMCOPMAE");
}

}  // namespace teskal::erp
