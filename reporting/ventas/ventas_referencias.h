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

// What TeskalPOS's tree prints differently of the sales by reference, as its
// own description gives them: not sp_reporte_venutilcod's rows per level but
// one statement per product (the cost of the lines sold, det_total, and the
// sale net of VAT) over the active invoices and credit notes, a header and a
// total per family, group and subgroup, "¬" records, no company tax id
// record, the procedure's name in METODO-ERROR. The default is TeskalERP's.
struct FormaReferencia {
  bool puntoDeVenta = false;
};
FormaReferencia formaReferenciaPuntoDeVenta();
// REPORTE-VEN-MARGENREF, VENUTILREF(E); REPORTE-VEN-REFERENCIA, VENREFERENCIA(E).
bool reporteVenMargenRef(PanelInformes& f, const FormaReferencia& forma = {});
bool reporteVenReferencia(PanelInformes& f, const FormaReferencia& forma = {});
// The point of sale's form of both (`margen`: VENUTILREF), in
// ventas_referencias_punto_venta.cpp.
bool reporteReferenciaPuntoDeVenta(PanelInformes& p, bool margen);
// Its statement with no list chosen and no third party, ordered by code,
// before the year is put in ("YYYY"): it binds company and dates.
std::string sentenciaReferenciaPuntoDeVenta();

// The sales by reference with VAT's statement (year tables "YYYY"; the
// company, the dates, then a value per condition asked for, in the order
// family, group, subgroup, zone, seller), for the benchmark too.
std::string sentenciaReferenciasIva(bool familia, bool grupo, bool subgrupo, bool zona,
                                    bool vendedor, bool porCodigo);

// A unit figure of the reference reports: the amount over the quantity, cut
// to two decimals, without sign; 0.00 for a zero quantity.
Decimal unitarioReferencia(const Decimal& monto, const Decimal& cantidad);

}  // namespace teskal::reporting
