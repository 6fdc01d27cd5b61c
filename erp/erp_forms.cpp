#include "erp/erp_forms.h"

#include "erp/frmacercade.h"
#include "erp/frmactualizar.h"
#include "erp/frmbloqueaper.h"
#include "erp/frmbortmp.h"
#include "erp/frmbv.h"
#include "erp/frmcambioclave.h"
#include "erp/frmcamcta.h"
#include "erp/frmcamest.h"
#include "erp/frmcamfec.h"
#include "erp/frmcamprod.h"
#include "erp/frmcamsuc.h"
#include "erp/frmcamter.h"
#include "erp/frmcamvend.h"
#include "erp/frmcierrectb.h"
#include "erp/frmcierreinv.h"
#include "erp/frmcopmae.h"
#include "erp/frmemp.h"
#include "erp/frmhabrem.h"
#include "erp/frmlemp.h"
#include "erp/frmpwd.h"
#include "erp/frmpwdproceso.h"
#include "erp/frmrenumctb.h"
#include "erp/frmsql.h"
#include "erp/mnuctb.h"
#include "erp/placeholder_forms.h"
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
