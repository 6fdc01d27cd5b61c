#pragma once
// TeskalPOS's accounting family ("Reportes de Contabilidad") in its tree:
// the library's movement listings, ledgers, trial balances, profit and loss
// statement and exogenous information as this tree prints them.
namespace teskal::pos::reportes::contabilidad {

// The procedures by name in the report core, the titles' rows and their
// panel steps.
void registrarContabilidad();

}  // namespace teskal::pos::reportes::contabilidad
