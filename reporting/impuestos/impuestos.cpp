#include "reporting/impuestos/impuestos.h"

#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {

void registrarImpuestos() {
  registrarReporte("REPORTE-TRI-CERRF", [](PanelInformes& f) { reporteTriCerrf(f); });
  registrarReporte("REPORTE-TRI-LIQCERRF", [](PanelInformes& f) { reporteTriLiqCerrf(f); });
  registrarReporte("REPORTE-TRI-FORMATOS", [](PanelInformes& f) { reporteTriFormatos(f); });
  registrarReporte("REPORTE-OFI-LIBDIACOM", [](PanelInformes& f) { reporteOfiLibDiaCom(f); });
  registrarReporte("REPORTE-OFI-LIBDIACTA", [](PanelInformes& f) { reporteOfiLibDiaCta(f); });
  registrarReporte("REPORTE-OFI-IYB", [](PanelInformes& f) { reporteOfiIyb(f); });
  registrarReporte("REPORTE-OFI-MYB", [](PanelInformes& f) { reporteOfiMyb(f); });
  registrarReporte("REPORTE-OFI-FOLIOS", [](PanelInformes& f) { reporteOfiFolios(f); });
}

}  // namespace teskal::reporting
