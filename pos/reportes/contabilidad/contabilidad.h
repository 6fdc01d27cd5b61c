#pragma once
// TeskalPOS's accounting reports ("Reportes de Contabilidad"): the general
// ledger and the ledger by third party, the trial balances (plain, by third party, by level), the
// profit and loss statement and the exogenous information of a format. Each is true when the report
// program started.
#include <string>

#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::contabilidad {

// The procedures by name in the report core (the movement totals and the
// voucher listing the library's, as this tree prints them), the titles' rows
// and their panel steps.
void registrarContabilidad();

bool reporteMovAuxTer(reporting::PanelInformes& p);

}  // namespace teskal::pos::reportes::contabilidad
