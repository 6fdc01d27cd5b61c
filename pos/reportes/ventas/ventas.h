#pragma once
// TeskalPOS's sales reports: the daily fiscal report of the register
// ("Comprobante Informe Diario Fiscal", REPORTE-VEN-FISCAL, VENFISCAL).
#include <string>
#include <vector>

#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::ventas {

void registrarVentas();

// The daily fiscal report of the register the program runs at, over the
// dates of DTPicker1 and DTPicker2. True when the report program started.
bool reporteVenFiscal(reporting::PanelInformes& p);

// Its four statements as it sends them before the year is put in ("YYYY")
// and the text lower-cased, for the benchmark's raw baseline: ranges,
// families and summary bind company, register, dates (the summary company,
// dates, register seven times), the payment means' call its four values.
std::vector<std::string> sentenciasFiscal();

}  // namespace teskal::pos::reportes::ventas
