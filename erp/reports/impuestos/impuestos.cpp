/*
 * Pairs the codes of the tax certificates, forms and official books with the functions that
 * produce them, handing each pair to the reports' dispatch through registrarReporte.
 */
#include "erp/reports/impuestos/impuestos.h"

#include "erp/reports/despacho_reportes.h"
#include "erp/reports/frmreportes.h"

namespace teskal::erp::reports {

// The lambdas capture nothing: each report works on the form it is called with, so no form need
// exist at registration.
void registrarImpuestos() {
  registrarReporte("REPORTE-TRI-CERRF", [](FrmReportes& f) { reporteTriCerrf(f); });
  registrarReporte("REPORTE-TRI-LIQCERRF", [](FrmReportes& f) { reporteTriLiqCerrf(f); });
  registrarReporte("REPORTE-TRI-FORMATOS", [](FrmReportes& f) { reporteTriFormatos(f); });
  registrarReporte("REPORTE-OFI-LIBDIACOM", [](FrmReportes& f) { reporteOfiLibDiaCom(f); });
  registrarReporte("REPORTE-OFI-LIBDIACTA", [](FrmReportes& f) { reporteOfiLibDiaCta(f); });
  registrarReporte("REPORTE-OFI-IYB", [](FrmReportes& f) { reporteOfiIyb(f); });
  registrarReporte("REPORTE-OFI-MYB", [](FrmReportes& f) { reporteOfiMyb(f); });
  registrarReporte("REPORTE-OFI-FOLIOS", [](FrmReportes& f) { reporteOfiFolios(f); });
}

}  // namespace teskal::erp::reports
