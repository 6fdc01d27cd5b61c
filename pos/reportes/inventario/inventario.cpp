// The inventory family's procedures, registered by name in the report core.
#include "pos/reportes/inventario/inventario.h"

#include "reporting/registro_reportes.h"

namespace teskal::pos::reportes::inventario {

void registrarInventario() {
  struct Fila {
    const char* nombre;
    bool (*procedimiento)(reporting::PanelInformes&);
  };
  for (const Fila& f :
       {Fila{"REPORTE-INV-SALDOS", reporteInvSaldos}, Fila{"REPORTE-INV-KARDEX", reporteInvKardex},
        Fila{"REPORTE-INV-RESPROD", reporteInvResProd},
        Fila{"REPORTE-INV-RESCOMP", reporteInvResComp},
        Fila{"REPORTE-INV-MAXIMOS", reporteInvMaximos},
        Fila{"REPORTE-INV-MINIMOS", reporteInvMinimos},
        Fila{"REPORTE-INV-LOTESVEN", reporteInvLotesVen}})
    reporting::registrarReporte(
        f.nombre, [p = f.procedimiento](reporting::PanelInformes& panel) { p(panel); });
}

}  // namespace teskal::pos::reportes::inventario
