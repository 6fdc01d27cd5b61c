#pragma once
// The sale being captured on the sale screen, as the screen keeps it: its
// product lines (the grid TABMOV), its accounting lines (the grid
// VsFlexContab) and its totals. The screen changes these rows and then
// writes the grids from them, so the grids always show what is kept here;
// the recording of the sale reads them.
//
// Each product line keeps the product record it was merged into the
// accounting lines with: taking the line out (removal, or a discount's
// re-add) uses that record, so it takes out exactly what the line put in,
// whatever the masters say meanwhile.
#include <string>
#include <vector>

#include "platform/records/decimal.h"
#include "platform/records/records.h"

namespace teskal::pos {

// The product record of the point of sale (700 characters): numbers are
// unsigned, their decimals implied (common::impliedValue); what follows
// each number's name is its digits, integer + decimal.
struct ProductoPos : records::Record<ProductoPos> {
  records::Text<100> art_nombre;
  records::Digits<1> art_controlex;  // 1: stock controlled
  records::Digits<1> art_serie;
  records::Digits<1> art_lote;
  records::Digits<1> art_sobremedidas;
  records::Text<2> art_iva;  // VAT code
  records::Digits<4> por;    // 2+2, the VAT percentage
  records::Text<20> puc_des;
  records::Digits<1> art_inc_iva;      // 1: prices include VAT
  records::Digits<12> art_costo;       // 10+2
  records::Digits<12> costo_promedio;  // 10+2
  records::Digits<12> art_pre_vta1;    // 10+2, price lists 1 to 6
  records::Digits<12> art_pre_vta2;
  records::Digits<12> art_pre_vta3;
  records::Digits<12> art_pre_vta4;
  records::Digits<12> art_pre_vta5;
  records::Digits<12> art_pre_vta6;
  records::Digits<1> art_bloq_can;
  records::Digits<1> art_bloq_pre;
  records::Text<20> puc_gen;  // VAT account
  records::Text<20> puc_des_rs;
  records::Text<20> puc_compra;
  records::Text<20> puc_cdev;
  records::Text<20> puc_cdes;
  records::Text<20> puc_ret_renta;
  records::Digits<4> puc_por_rrta;  // 2+2
  records::Text<20> puc_ret_iva;
  records::Digits<4> puc_por_riva;  // 2+2
  records::Text<20> puc_ret_ica;
  records::Digits<6> puc_por_rica;    // 2+4
  records::Digits<10> puc_tope_rrta;  // 8+2
  records::Text<20> puc_ingreso;
  records::Text<20> puc_vdev;
  records::Text<20> puc_vdes;
  records::Text<20> puc_inv;
  records::Text<20> puc_cos;
  records::Text<20> puc_ant_renta;
  records::Digits<4> puc_por_arta;  // 2+2
  records::Text<20> puc_ant_iva;
  records::Digits<4> puc_por_aiva;  // 2+2
  records::Text<20> puc_ant_ica;
  records::Digits<6> puc_por_aica;    // 2+4
  records::Digits<10> puc_tope_arta;  // 8+2
  records::Text<20> puc_ret_iva_rs;
  records::Digits<5> puc_por_rivars;  // 3+2, as the product accounts record
  records::Text<78> resto;
};
static_assert(records::widthOf<ProductoPos>() == 700);

// One product line: a row of TABMOV, its columns in order (the row's own
// number, column 0, is its place in VentaPos::lineas plus one; the serial
// and lot flags, columns 3 and 4, are always 0).
struct LineaVenta {
  records::Text<20> codigo;  // 1 "Código Producto"
  int inventario = 0;        // 2 "I": 1 when the stock is controlled
  Decimal cantidad;          // 5 "Cantidad", 3 decimals, signed
  int bodega = 0;            // 6 "Bdga"
  Decimal valorUnitario;     // 7 "Valor Unitario", 2 decimals
  records::Text<2> codIva;   // 8 "IVA"
  Decimal porIva;            // 9 "% IVA", 2 decimals
  Decimal total;             // 10 "Total Artículo": quantity x unit price
  Decimal porDesc;           // 11 "% Dsc", 3 decimals
  Decimal valDesc;           // 12 "Vlr Dsc", 2 decimals
  std::string comentario;    // 13 the product's name, up to 500 characters
  long long idDet = 0;       // 14 "iddettmp": tmp_detalle_inv.tmp_id_det
  records::Text<20> ctaIva;  // 15 "cta iva": the product's puc_gen
  Decimal costo;             // 16 unit cost
  Decimal costoVenta;        // 17 the line's cost (whole units)
  int incIva = 0;            // 18 "inciva": 1 when the price includes VAT
  ProductoPos producto;      // the record its accounting share came from
};

// The kinds of accounting line, in the order they are merged and appended.
inline constexpr const char* kTiposContables[] = {"ST", "DS", "IN", "CS", "IV", "RF", "RV", "RC"};

// One accounting line: a row of VsFlexContab, columns 0 to 8.
struct LineaContable {
  records::Text<20> cuenta;  // 0
  records::Text<2> tipo;     // 1: ST DS IN CS IV RF RV RC
  Decimal base;              // 2: IV, RF, RV, RC
  Decimal tope;              // 3: RF, RV, RC
  Decimal porc;              // 4: IV, RF, RV, RC
  Decimal valor;             // 5: ST, DS, IN, CS; IV as totalled
  int documento = 0;         // 6: always 0 here
  int basePorc = 0;          // 7: 1 on IV, RF, RV, RC
  int banco = 0;             // 8: always 0 here
};

// The figures shown under the lines; never below zero.
struct TotalesVenta {
  Decimal subtotal;   // TXTSUBTOT: the ST lines
  Decimal descuento;  // TXTTOTDESC: the DS lines
  Decimal iva;        // TXTTOTIVA: the IV lines
  Decimal neto;       // TXTSUBTOTNETO: subtotal less discount
  Decimal total;      // TxtTOTAL and TXTPOLEDIS: to pay
};

struct VentaPos {
  long long tmpId = 0;                  // tmp_cabeza.tmp_id; 0 before the first line
  std::string token;                    // tmp_cabeza.tmp_token, written with the first line
  std::vector<LineaVenta> lineas;       // TABMOV rows 1 to n
  std::vector<LineaContable> contable;  // VsFlexContab rows 1 to n
  TotalesVenta totales;
};

}  // namespace teskal::pos
