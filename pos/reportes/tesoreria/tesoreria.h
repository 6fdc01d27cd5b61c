#pragma once
// TeskalPOS's treasury and cash reports, the report library's
// (reporting/tesoreria/, reporting/cartera/) in this tree's forms: the
// register's cash closing ("Cierre de Caja", TESCIERRE), the cash receipts
// ("Recibos de Caja", TESRDCRES), the ageing of receivables and payables
// ("Cuentas por Cobrar - Edades", "Cuentas por Pagar - Edades") and their
// balances ("Saldo de Cuentas por Cobrar", TESCXCSALDO, "Saldo de Cuentas
// por Pagar", TESCXPSALDO).

namespace teskal::pos::reportes::tesoreria {

void registrarTesoreria();

}  // namespace teskal::pos::reportes::tesoreria
