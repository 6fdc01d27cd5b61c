#include "erp/reports/familias_reportes.h"

#include "erp/reports/anexos/anexos.h"
#include "erp/reports/auxiliares/auxiliares.h"
#include "erp/reports/cartera/cartera.h"
#include "erp/reports/catalogo_reportes.h"
#include "erp/reports/estados/estados.h"
#include "erp/reports/impuestos/impuestos.h"
#include "reporting/inventario/inventario.h"
#include "erp/reports/movimientos/movimientos.h"
#include "erp/reports/pasos_panel.h"
#include "erp/reports/tesoreria/tesoreria.h"
#include "reporting/ventas/ventas.h"
#include "reporting/creditos/creditos.h"
#include "reporting/listados/listados.h"
#include "reporting/presupuesto/presupuesto.h"
#include "reporting/viajes/viajes.h"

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
  registrarPresupuesto();
  registrarCreditos();
  registrarViajes();
  registrarEstados();
  registrarCartera();
  registrarAnexos();
  registrarImpuestos();
}

}  // namespace teskal::erp::reports
