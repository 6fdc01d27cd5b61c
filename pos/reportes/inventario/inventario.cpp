// The inventory family's procedures, registered by name in the report core.
#include "pos/reportes/inventario/inventario.h"

#include "reporting/inventario/inventario.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes::inventario {
namespace {

// The library's reports as this tree prints them.
void kardex(reporting::PanelInformes& p) {
  reporting::reporteInvKardex(p, reporting::kKardexPuntoDeVenta);
}
bool saldos(reporting::PanelInformes& p) {
  return reporting::reporteInvSaldos(p, reporting::kSaldosPuntoDeVenta);
}
bool resumenProducto(reporting::PanelInformes& p) {
  return reporting::reporteInvResProd(p, reporting::kResumenPuntoDeVenta);
}
bool resumenComprobante(reporting::PanelInformes& p) {
  return reporting::reporteInvResComp(p, reporting::kResumenPuntoDeVenta);
}
bool maximos(reporting::PanelInformes& p) {
  return reporting::reporteInvMaximos(p, reporting::kLimitesPuntoDeVenta);
}
bool minimos(reporting::PanelInformes& p) {
  return reporting::reporteInvMinimos(p, reporting::kLimitesPuntoDeVenta);
}
bool lotes(reporting::PanelInformes& p) {
  return reporting::reporteInvLotesVen(p, reporting::kLotesPuntoDeVenta);
}

}  // namespace

void registrarInventario() {
  struct Fila {
    const char* nombre;
    bool (*procedimiento)(reporting::PanelInformes&);
  };
  // The card takes its data file's name before it reads the panel, so a run
  // refused for a blank warehouse has used a name as well.
  reporting::registrarReporte("REPORTE-INV-KARDEX", reporting::nombreAntesDelPanel(kardex));
  for (const Fila& f :
       {Fila{"REPORTE-INV-SALDOS", saldos}, Fila{"REPORTE-INV-RESPROD", resumenProducto},
        Fila{"REPORTE-INV-RESCOMP", resumenComprobante}, Fila{"REPORTE-INV-MAXIMOS", maximos},
        Fila{"REPORTE-INV-MINIMOS", minimos}, Fila{"REPORTE-INV-LOTESVEN", lotes}})
    reporting::registrarReporte(
        f.nombre, [p = f.procedimiento](reporting::PanelInformes& panel) { p(panel); });
}

}  // namespace teskal::pos::reportes::inventario
