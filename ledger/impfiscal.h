#pragma once
// IMPFISCAL: the report data file of the fiscal reconciliation of a company,
// year and account level (template CTBFISCAL): a company record and one
// detail record per account of sp_reporte_balfiscal, in a file of the TEMP
// folder named by the clock to the hundredth. `ruta` receives the file's full
// path as soon as it is named, before anything is written; the connection is
// opened first. A server warning (code 1) is passed over and the routine goes
// on; a table that does not exist ends it quietly; any other failure ends it,
// thrown as data::DbError with `metodo` naming the step for the caller's
// message (blank before the balance, "mostrar-balace" from it on), and what
// was written stays in the file.
#include "platform/records/records.h"

namespace teskal::ledger {

void IMPFISCAL(const records::Text<200>& conexion, const records::Digits<9>& empresa,
               const records::Digits<4>& ano, const records::Digits<2>& nivel,
               records::Text<256>& ruta, records::Text<20>& metodo);

}  // namespace teskal::ledger
