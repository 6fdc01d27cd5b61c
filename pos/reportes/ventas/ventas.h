#pragma once
// TeskalPOS's sales reports: the daily fiscal report of the register
// ("Comprobante Informe Diario Fiscal", REPORTE-VEN-FISCAL, VENFISCAL: the
// report library's, reporting/ventas/, in this tree's form), the sales by
// reference with and without the margin, the invoicing summary and the
// payment forms of the invoices. Each is true when the report program
// started.
#include <string>
#include <vector>

#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::ventas {

void registrarVentas();

// "Ventas por Referencia" (VENREFERENCIA, exportable VENREFERENCIAE) and
// "Utilidad en Ventas por Referencia" (VENUTILREF, VENUTILREFE).
bool reporteVenReferencia(reporting::PanelInformes& p);
bool reporteVenMargenRef(reporting::PanelInformes& p);
// "Resumen de Facturación" (VENFACRESPOS). "Formas de Pago Facturación"
// (VENFACFPAGO) is the report library's, in this tree's form.
bool reporteVenResumen(reporting::PanelInformes& p);

// The reference statement with no list chosen and no third party, ordered
// by code, before the year is put in ("YYYY"): it binds company and dates.
std::string sentenciaReferencia();

}  // namespace teskal::pos::reportes::ventas
