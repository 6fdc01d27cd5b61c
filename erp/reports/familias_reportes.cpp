/*
 * Runs one fixed sequence of registration calls, the form's rows and steps first and then thirteen
 * families, and keeps no state of its own: what they register is held outside this function.
 */
#include "erp/reports/familias_reportes.h"

#include "erp/reports/catalogo_reportes.h"
#include "erp/reports/pasos_panel.h"
#include "reporting/cartera/cartera.h"
#include "reporting/contabilidad/anexos.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/creditos/creditos.h"
#include "reporting/estados/estados.h"
#include "reporting/impuestos/impuestos.h"
#include "reporting/inventario/inventario.h"
#include "reporting/listados/listados.h"
#include "reporting/presupuesto/presupuesto.h"
#include "reporting/tesoreria/tesoreria.h"
#include "reporting/ventas/ventas.h"
#include "reporting/viajes/viajes.h"

namespace teskal::erp::reports {

void registrarFamiliasReportes() {
  // The form's own title rows and steps first: the families' rows follow them.
  registrarFilasCatalogo();
  registrarPasosPanel();
  // As a title already there keeps its row, two families naming the same title would leave the row
  // of the earlier call.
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
