#include "erp/reports/familias_reportes.h"

#include "erp/reports/catalogo_reportes.h"
#include "erp/reports/inventario/inventario.h"
#include "erp/reports/listados/listados.h"
#include "erp/reports/pasos_panel.h"
#include "erp/reports/ventas/ventas.h"
#include "reporting/cartera/cartera.h"
#include "reporting/contabilidad/anexos.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/estados/estados.h"
#include "reporting/impuestos/impuestos.h"
#include "reporting/tesoreria/tesoreria.h"

namespace teskal::erp::reports {

void registrarFamiliasReportes() {
  // The form's own title rows and steps first: the families' rows follow them.
  registrarFilasCatalogo();
  registrarPasosPanel();
  registrarAuxiliares();
  registrarMovimientos();
  registrarInventario();
  registrarTesoreria();
  registrarVentas();
  registrarListados();
  registrarEstados();
  registrarCartera();
  registrarAnexos();
  registrarImpuestos();
}

}  // namespace teskal::erp::reports
