// The one list of TeskalPOS's report families.
#include "pos/reportes/familias_reportes.h"

#include "pos/reportes/catalogo_contabilidad.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/inventario/inventario.h"
#include "pos/reportes/listados/listados.h"
#include "pos/reportes/tesoreria/tesoreria.h"
#include "pos/reportes/ventas/ventas.h"

namespace teskal::pos::reportes {

// Fills the report core in a fixed order, the catalogue's own rows first and then one call for
// each family, so a new family joins by adding its call here, after registrarFilasCatalogo.
void registrarFamiliasReportes() {
  registrarFilasCatalogo();
  ventas::registrarVentas();
  listados::registrarListados();
  inventario::registrarInventario();
  contabilidad::registrarContabilidad();
  tesoreria::registrarTesoreria();
}

}  // namespace teskal::pos::reportes
