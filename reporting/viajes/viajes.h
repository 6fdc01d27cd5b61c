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

// The origin's command as a SQL Server origin reads it (the driver's
// characters 2 to 4 "SQL"), kept in LK-TEXTO-CADENA before the call; blank
// for any other driver. The call itself goes with bound values.
std::string comandoOrigen(std::string_view driver, std::string_view desde, std::string_view hasta,
                          std::string_view filtro);

// Registers the family's procedures in the core.
void registrarViajes();

}  // namespace teskal::reporting
