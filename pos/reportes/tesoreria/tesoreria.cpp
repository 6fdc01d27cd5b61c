// The treasury family's procedures, registered by name in the report core.
#include "pos/reportes/tesoreria/tesoreria.h"

#include "reporting/cartera/cartera.h"
#include "reporting/registro_reportes.h"
#include "reporting/tesoreria/tesoreria.h"

namespace teskal::pos::reportes::tesoreria {
namespace {

// The library's ageing as this tree prints it.
bool edades(reporting::PanelInformes& p, reporting::Cartera cartera) {
  return reporting::reporteTesEdades(p, cartera, reporting::formaCarteraPuntoDeVenta());
}
bool reporteTesEdadesCxc(reporting::PanelInformes& p) {
  return edades(p, reporting::Cartera::Cobrar);
}
bool reporteTesEdadesCxp(reporting::PanelInformes& p) {
  return edades(p, reporting::Cartera::Pagar);
}
// The library's cash closing and cash receipts as this tree prints them.
bool reporteTesCierre(reporting::PanelInformes& p) {
  return reporting::reporteTesCierre(p, false, reporting::formaCierrePuntoDeVenta());
}
bool reporteTesRdc(reporting::PanelInformes& p) {
  return reporting::reporteTesRecibos(p, reporting::formaRecibosPuntoDeVenta());
}
// The library's receivables' and payables' balances as this tree prints them.
bool reporteTesSaldoCxc(reporting::PanelInformes& p) {
  return reporting::reporteTesSaldoCxc(p, reporting::formaCarteraPuntoDeVenta());
}
bool reporteTesSaldoCxp(reporting::PanelInformes& p) {
  reporting::FormaCartera forma = reporting::formaCarteraPuntoDeVenta();
  forma.terceroCeroSinCabeza = true;
  return reporting::reporteTesSaldoCxp(p, forma);
}

}  // namespace

void registrarTesoreria() {
  struct Fila {
    const char* nombre;
    bool (*procedimiento)(reporting::PanelInformes&);
  };
  for (const Fila& f :
       {Fila{"REPORTE-TES-CIERRE", reporteTesCierre}, Fila{"REPORTE-TES-RDC", reporteTesRdc},
        Fila{"REPORTE-TES-EDADESCXC", reporteTesEdadesCxc},
        Fila{"REPORTE-TES-EDADESCXP", reporteTesEdadesCxp},
        Fila{"REPORTE-TES-SALDOCXC", reporteTesSaldoCxc},
        Fila{"REPORTE-TES-SALDOCXP", reporteTesSaldoCxp}})
    reporting::registrarReporte(
        f.nombre, [p = f.procedimiento](reporting::PanelInformes& panel) { p(panel); });
}

}  // namespace teskal::pos::reportes::tesoreria
