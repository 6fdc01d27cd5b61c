#pragma once
// The balance of a period by account level: each posted account of
// sp_saldos_cuentas cut by its chart row's level structure (puc_desc), every
// cut code summing the accounts that begin with it. The rows the general
// ledger auxiliaries of both programs walk, in ascending code order as text,
// the walk of their headings and group totals, and the two amount pictures
// of the accounting reports.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/report/informe_comun.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::reporting {

struct FilaBalance {
  std::string codigo;      // temp_cod: the cut code
  std::string nombre;      // temp_nom: its chart name, blank when the chart lacks it
  std::string naturaleza;  // temp_nat: "Deb" or "Cre"
  std::string mayor;       // temp_ma: "May" or "Aux"
  int nivel = 1;           // temp_niv: 1 for the class
  Decimal anterior;        // temp_sa: opening, signed by the nature
  Decimal debito;          // temp_db
  Decimal credito;         // temp_cr
  Decimal final_;          // temp_sf: closing, signed by the nature
};

// One bound call of sp_saldos_cuentas and one read of the year's chart.
// `cierre`: whether the closing vouchers count in the sums.
std::vector<FilaBalance> balancePorNiveles(data::Connection& c, std::uint64_t empresa,
                                           const std::string& fecini, const std::string& fecfin,
                                           const std::string& ctaini, const std::string& ctafin,
                                           bool cierre);

// The cumulative code lengths of a level structure ("1122" gives 1, 2, 4, 6);
// a character that is not a digit above 0 ends it.
std::vector<std::size_t> largosDeNivel(const std::string& pucDesc);

// ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9.99, no sign (23 characters): debits and credits.
std::string montoMostrado(const Decimal& v);
// ----,---,---,---,--9.99 (23 characters), the last 15 integer digits, a
// floating minus: balances and differences.
std::string diferenciaMostrada(const Decimal& v);

// The body of a general ledger from its balance rows, as deep as the chart
// goes: the summary accounts' names gathered into one "|mayor|" heading
// (levels 1 to 6), each posting account's "|auxiliarc|", `movimientos`, its
// "|AUXILIART|" totals, the "|total|" of every group that closes with its
// layout command, and the "|totalgen|" of the classes.
void escribirNivelesAuxGen(common::ArchivoInforme& a, const std::vector<FilaBalance>& filas,
                           const std::function<void(const FilaBalance&)>& movimientos);

}  // namespace teskal::reporting
