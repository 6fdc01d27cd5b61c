/*
 * Ties each form class of the point of sale to the name that callers open it by, all under
 * kLibrary, then has the report families register theirs. The first call does the work and later
 * ones return at once.
 */
#include "pos/pos_forms.h"

#include "platform/objects/registrar.h"
#include "pos/frmbasedia.h"
#include "pos/frmbono.h"
#include "pos/frmbv.h"
#include "pos/frmcopia.h"
#include "pos/frmefectivo.h"
#include "pos/frmpwd.h"
#include "pos/frmpwdcajon.h"
#include "pos/frmtcred.h"
#include "pos/mnupos.h"
#include "pos/reportes/familias_reportes.h"
#include "pos/reportes/frmreportes.h"

namespace teskal::pos {

void registerPosForms() {
  // Once per run: a test's stand-in for one of these forms stays in place.
  static bool registrados = false;
  if (registrados) return;
  registrados = true;
  objects::registrar<FRMBV>(kLibrary, "FRMBV");
  objects::registrar<FRMPWD>(kLibrary, "FRMPWD");
  objects::registrar<FRMBASEDIA>(kLibrary, "FRMBASEDIA");
  objects::registrar<FRMPWDCAJON>(kLibrary, "FRMPWDCAJON");
  objects::registrar<FRMCOPIA>(kLibrary, "FRMCOPIA");
  objects::registrar<FRMEFECTIVO>(kLibrary, "FRMEFECTIVO");
  objects::registrar<FRMTCRED>(kLibrary, "FRMTCRED");
  objects::registrar<FRMBONO>(kLibrary, "FRMBONO");
  objects::registrar<MNUPOS>(kLibrary, "MNUPOS");
  objects::registrar<reportes::FRMREPORTES>(kLibrary, "FRMREPORTES");
  // Inside the same guard as the forms, so the report families too are registered once per run.
  reportes::registrarFamiliasReportes();
}

}  // namespace teskal::pos
