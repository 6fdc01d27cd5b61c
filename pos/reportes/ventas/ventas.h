#pragma once
// TeskalPOS's sales reports, the report library's (reporting/ventas/) in
// this tree's forms: the daily fiscal report of the register ("Comprobante
// Informe Diario Fiscal", VENFISCAL), the sales by reference with and
// without the margin (VENREFERENCIA, VENUTILREF), the invoicing summary
// (VENFACRESPOS) and the payment forms of the invoices (VENFACFPAGO).

namespace teskal::pos::reportes::ventas {

void registrarVentas();

}  // namespace teskal::pos::reportes::ventas
