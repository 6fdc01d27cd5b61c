#pragma once
// The sales analysis of "Reportes de Ventas" by VAT rate: one fixed grouped
// statement on the start date's year tables, every value bound.
#include "reporting/panel_informes.h"

namespace teskal::reporting {

bool reporteVenIva(PanelInformes& f);  // REPORTE-VEN-IVA, VENIVA

}  // namespace teskal::reporting
