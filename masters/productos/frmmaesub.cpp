/*
 * Configures ClaseProducto for mae_prod_sub; this form adds only its constructor.
 */
#include "masters/productos/frmmaesub.h"

FRMMAESUB::FRMMAESUB() : ClaseProducto("FRMMAESUB", "mae_prod_sub", false) {
  setCaption("Maestro de Subgrupos de Productos");
  setSize(600, 500);
  declararComunes({61, 175, 305, 0});
}
