#pragma once
// TeskalPOS's sales reports: the daily fiscal report of the register
// ("Comprobante Informe Diario Fiscal", REPORTE-VEN-FISCAL, VENFISCAL).
#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::ventas {

void registrarVentas();

// The daily fiscal report of the register the program runs at, over the
// dates of DTPicker1 and DTPicker2. True when the report program started.
bool reporteVenFiscal(reporting::PanelInformes& p);

}  // namespace teskal::pos::reportes::ventas
