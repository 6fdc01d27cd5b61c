/*
 * Makes three forms known by name under kLibrary; a static flag lets the function be called again,
 * as the constructor of the test fixture does, without registering them twice.
 */
#include "dblink/dblink_forms.h"

#include "dblink/campos_conexion.h"
#include "dblink/frmconex.h"
#include "dblink/frmmulticonex.h"
#include "dblink/frmusr.h"
#include "platform/objects/registrar.h"

namespace teskal::dblink {

void registerDblinkForms() {
  static bool registrados = false;
  if (registrados) return;
  registrados = true;
  objects::registrar<frmMultiConex>(kLibrary, "FRMMULTICONEX");
  objects::registrar<frmUsr>(kLibrary, "FRMUSR");
  objects::registrar<FrmConex>(kLibrary, "FRMCONEX");
}

}  // namespace teskal::dblink
