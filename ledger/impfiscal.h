#pragma once
// IMPFISCAL: the report data file of the fiscal reconciliation of a company,
// year and account level (template CTBFISCAL): a company record and one
// detail record per account of sp_reporte_balfiscal, in a new file named by
// TRAETEMP. `ruta` receives the file's full path once the file is complete;
// a failure leaves no file behind and `ruta` as it was, and is thrown as
// data::DbError, with `metodo` naming the step for the caller's message:
// blank before the balance (the connection, the company), "mostrar-balace"
// from it on.
#include "platform/records/records.h"

namespace teskal::ledger {

void IMPFISCAL(const records::Text<200>& conexion, const records::Digits<9>& empresa,
               const records::Digits<4>& ano, const records::Digits<2>& nivel,
               records::Text<256>& ruta, records::Text<20>& metodo);

}  // namespace teskal::ledger
