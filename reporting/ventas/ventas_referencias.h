#pragma once
// The sales by product reference of "Reportes de Ventas": with their VAT
// rates (one fixed grouped statement on the start date's year tables, with
// family, group and subgroup breaks), and with cost and margin or with cost
// alone (sp_reporte_venutilcod's rows per level, in print order).
#include <string>

#include "platform/records/decimal.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

bool reporteVenReferenciasIva(PanelInformes& f);  // REPORTE-VEN-REFERENCIAS-IVA, VENREFIVA
bool reporteVenMargenRef(PanelInformes& f);       // REPORTE-VEN-MARGENREF, VENUTILREF(E)
bool reporteVenReferencia(PanelInformes& f);      // REPORTE-VEN-REFERENCIA, VENREFERENCIA(E)

// The sales by reference with VAT's statement (year tables "YYYY"; the
// company, the dates, then a value per condition asked for, in the order
// family, group, subgroup, zone, seller), for the benchmark too.
std::string sentenciaReferenciasIva(bool familia, bool grupo, bool subgrupo, bool zona,
                                    bool vendedor, bool porCodigo);

// A unit figure of the reference reports: the amount over the quantity, cut
// to two decimals, without sign; 0.00 for a zero quantity.
Decimal unitarioReferencia(const Decimal& monto, const Decimal& cantidad);

}  // namespace teskal::reporting
