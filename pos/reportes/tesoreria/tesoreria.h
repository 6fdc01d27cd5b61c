#pragma once
// TeskalPOS's treasury and cash reports. The register's cash closing
// ("Cierre de Caja", TESCIERRE), the cash receipts ("Recibos de Caja",
// TESRDCRES) and the ageing of receivables and payables ("Cuentas por Cobrar
// - Edades", "Cuentas por Pagar - Edades") and the payables' balances ("Saldo
// de Cuentas por Pagar", TESCXPSALDO) are the report library's
// (reporting/tesoreria/, reporting/cartera/) in this tree's forms; the
// receivables' balances ("Saldo de Cuentas por Cobrar", TESCXCSALDO) are one
// statement on the cut-off year's tables, every value bound. Each is true
// when the report program started.
#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::tesoreria {

void registrarTesoreria();

bool reporteTesSaldoCxc(reporting::PanelInformes& p);

}  // namespace teskal::pos::reportes::tesoreria
