#pragma once
// TeskalPOS's treasury and cash reports: the register's cash closing
// ("Cierre de Caja", TESCIERRE), the cash receipts ("Recibos de Caja",
// TESRDCRES, the report library's, reporting/tesoreria/), the ageing of receivables and payables
// ("Cuentas por Cobrar - Edades", "Cuentas por Pagar - Edades": TESCXCEDADES, ...R, ...E and the
// TESCXP ones, the report library's, reporting/cartera/) and their balances ("Saldo de Cuentas por
// Cobrar", TESCXCSALDO; "Saldo de Cuentas por Pagar", TESCXPSALDO). Each is one statement on the
// start date's year tables, every value bound; each is true when the report program started.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/value.h"
#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::tesoreria {

void registrarTesoreria();

bool reporteTesCierre(reporting::PanelInformes& p);
bool reporteTesSaldoCxc(reporting::PanelInformes& p);
bool reporteTesSaldoCxp(reporting::PanelInformes& p);

// The cash closing's statement, before the start year is put in ("YYYY"):
// the register's day bases, the register's sales by payment form (credit
// ones as "CxC"), the company's cash receipts by payment type and the credit
// notes of sales returns as negative amounts; rows `tipo`, `fpg_tipo`,
// `total` in type and payment-form order. Its values, in the order bound.
std::string sentenciaCierre();
std::vector<data::Value> valoresCierre(std::uint64_t empresa, std::string_view caja,
                                       std::string_view desde, std::string_view hasta);

}  // namespace teskal::pos::reportes::tesoreria
