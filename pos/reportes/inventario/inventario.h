#pragma once
// TeskalPOS's inventory reports ("Reportes de inventarios"): the stock card
// of one warehouse (INVKARDEX); the balance of goods at a cut-off date per
// warehouse or consolidated (INVSALDO, exportable INVSALDOE), the cost
// summaries by product and by voucher type (INVRESPROD, INVRESCOMP), the
// products at or beyond their maximum or minimum (INVMAXIMOS, INVMINIMOS) and
// the lots expiring in a range (INVLOTESVEN) are the report library's
// (reporting/inventario), in this tree's form. Each is one statement on the
// form's connection, every panel value bound; each is true when the report
// program started.
#include <string>

#include "reporting/panel_informes.h"

namespace teskal::pos::reportes::inventario {

void registrarInventario();

bool reporteInvKardex(reporting::PanelInformes& p);

// The statement of the stock card (one warehouse, no filter, by code) before
// the year is put in ("YYYY"), for the benchmark's raw baseline: per part,
// its date column (opening and closing), the company, the part's dates
// (start; start and end; end) and the warehouse.
std::string sentenciaKardex();

}  // namespace teskal::pos::reportes::inventario
