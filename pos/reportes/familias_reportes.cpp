// The one list of TeskalPOS's report families.
#include "pos/reportes/familias_reportes.h"

#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/tesoreria/tesoreria.h"
#include "pos/reportes/ventas/ventas.h"

namespace teskal::pos::reportes {

void registrarFamiliasReportes() {
  registrarFilasCatalogo();
  ventas::registrarVentas();
  tesoreria::registrarTesoreria();
}

}  // namespace teskal::pos::reportes
