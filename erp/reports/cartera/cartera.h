#pragma once
// The receivables and payables reports of FrmReportes ("Reportes de
// Tesorería"): the auxiliary by control document, for receivables and
// payables alike, and the receivables summary by branch. Each reads its panel, sends one routine call with every
// value bound and lower-cased, and writes its data file through
// ejecutarInforme.
#include <string>
#include <vector>

#include "erp/reports/tesoreria/tesoreria.h"

namespace teskal::erp::reports {

// 18 characters: the last 11 integer digits grouped by commas, two
// decimals, a floating minus (a negative zero shows none).
std::string montoCartera(const Decimal& v);

// REPORTE-TES-AUXILIARDOC (TESAUXDOC), by TIPO-CARTERA ("cxc" or "cxp").
bool reporteTesAuxiliarDoc(FrmReportes& f);

// REPORTE-TES-SUCURSALESCXC (TESCXCRESUMSUC): the receivables by account and
// branch from January 1 to the cut-off date of DTPicker1.
bool reporteTesSucursalesCxc(FrmReportes& f);
// Its statement, the year still "YYYY" (the tests and the benchmark read it):
// the company, the first and cut-off dates and the account bounds bound.
std::string sentenciaSucursalesCxc();
// 15 characters: the balance's whole part, its last 14 digits, a floating
// minus; all blanks when the whole part is zero.
std::string montoGrafico(const Decimal& v);

// The family's procedures by name, as the dispatch rows name them.
const std::vector<const char*>& procedimientosCartera();

// Registers the family's procedures.
void registrarCartera();

}  // namespace teskal::erp::reports
