#pragma once
// The budget execution reports: the year, the month and the accumulated
// execution of one budget at a date.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "reporting/listados/listados.h"

namespace teskal::reporting {

// The budget execution of the chosen budget (CboTipoCom) at the date of
// DTPicker1: the year (PRESUPEJ1), the month (PRESUPEJ2) or January to the
// month (PRESUPEJ3), its lines as sp_reporte_presupej1 to 3 answer them.
enum class EjecucionPresupuesto { Ano, Mes, Acumulado };
bool reportePresupuesto(PanelInformes& f, EjecucionPresupuesto e);
// The budget id of a budget list entry: its leading digits, 0 for none.
std::uint64_t presupuestoElegido(std::string_view entrada);

// Registers the family's procedures in the core.
void registrarPresupuesto();

}  // namespace teskal::reporting
