#pragma once
// The travel agency's reports, read from its own database.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "reporting/listados/listados.h"

namespace teskal::reporting {

// The travel agency's invoices of the range of DTPicker1 and DTPicker2 read
// from its origin database (AVRESUMFAC1): the company's first av_conex row,
// the procedure SP_Teskalrep_facturas called with the two dates and the
// customers of TxtTer as one bound condition over cab_nit.
bool reporteAvResumenFacturas(PanelInformes& f);

// Registers the family's procedures in the core.
void registrarViajes();

}  // namespace teskal::reporting
