// The sales family's procedures, registered by name in the report core.
#include "pos/reportes/ventas/ventas.h"

#include "reporting/registro_reportes.h"
#include "reporting/ventas/ventas.h"
#include "reporting/ventas/ventas_referencias.h"

namespace teskal::pos::reportes::ventas {
namespace {

// The library's reports as this tree prints them.
bool reporteVenFiscal(reporting::PanelInformes& p) {
  // The panel and the bool result pass through untouched; the form is all this wrapper adds.
  return reporting::reporteVenFiscal(p, reporting::formaFiscalPuntoDeVenta());
}
bool reporteVenFPago(reporting::PanelInformes& p) {
  // Same form as the summary below, so a change to it reaches both invoicing reports.
  return reporting::reporteVenFpago(p, reporting::formaFacturacionPuntoDeVenta());
}
bool reporteVenResumen(reporting::PanelInformes& p) {
  return reporting::reporteVenResumen(p, reporting::formaFacturacionPuntoDeVenta());
}
bool reporteVenReferencia(reporting::PanelInformes& p) {
  return reporting::reporteVenReferencia(p, reporting::formaReferenciaPuntoDeVenta());
}
bool reporteVenMargenRef(reporting::PanelInformes& p) {
  // Shares its form with the sales by reference; the two differ only in the library procedure
  // called.
  return reporting::reporteVenMargenRef(p, reporting::formaReferenciaPuntoDeVenta());
}

}  // namespace

void registrarVentas() {
  struct Fila {
    const char* nombre;
    // A plain pointer is enough because the wrappers hold no state: each asks for its form when it
    // runs, not at registration.
    bool (*procedimiento)(reporting::PanelInformes&);
  };
  // The rows are temporaries that end with the loop, so each lambda copies the function pointer
  // instead of referring to f. It also drops the procedure's bool, so a report run through the
  // registry does not hand that result back.
  for (const Fila& f :
       {Fila{"REPORTE-VEN-FISCAL", reporteVenFiscal},
        Fila{"REPORTE-VEN-REFERENCIA", reporteVenReferencia},
        Fila{"REPORTE-VEN-MARGENREF", reporteVenMargenRef},
        Fila{"REPORTE-VEN-RESUMEN", reporteVenResumen}, Fila{"REPORTE-VEN-FPAGO", reporteVenFPago}})
    reporting::registrarReporte(
        f.nombre, [p = f.procedimiento](reporting::PanelInformes& panel) { p(panel); });
}

}  // namespace teskal::pos::reportes::ventas
