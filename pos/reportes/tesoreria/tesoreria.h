#pragma once
// TeskalPOS's treasury and cash reports. The register's cash closing
// ("Cierre de Caja", TESCIERRE), the cash receipts ("Recibos de Caja",
// TESRDCRES) and the ageing of receivables and payables ("Cuentas por Cobrar
// - Edades", "Cuentas por Pagar - Edades") are the report library's
// (reporting/tesoreria/, reporting/cartera/) in this tree's forms; the
// balances ("Saldo de Cuentas por Cobrar", TESCXCSALDO; "Saldo de Cuentas por
// Pagar", TESCXPSALDO) are one statement each on the cut-off year's tables,
// every value bound. Each is true when the report program started.
#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::tesoreria {

void registrarTesoreria();

bool reporteTesSaldoCxc(reporting::PanelInformes& p);
bool reporteTesSaldoCxp(reporting::PanelInformes& p);

}  // namespace teskal::pos::reportes::tesoreria
