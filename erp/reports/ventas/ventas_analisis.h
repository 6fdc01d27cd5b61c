#pragma once
// The sales analysis of "Reportes de Ventas" by VAT rate: one fixed grouped
// statement on the start date's year tables, every value bound.

namespace teskal::erp::reports {

class FrmReportes;

bool reporteVenIva(FrmReportes& f);  // REPORTE-VEN-IVA, VENIVA

}  // namespace teskal::erp::reports
