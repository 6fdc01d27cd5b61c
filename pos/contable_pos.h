#pragma once
// The sale's figures worked out without the screen: a product line's amount
// and cost, its share in the accounting lines (merged in, taken out) and the
// sale's totals from those lines. The sale screen runs them on its VentaPos
// and writes its grids from the result.
#include <string>
#include <vector>

#include "platform/records/decimal.h"
#include "pos/venta_pos.h"

namespace teskal::pos {

// (a × b) / c, cut (toward zero) to `decimales`.
Decimal cortarProducto(const Decimal& a, const Decimal& b, const Decimal& c, int decimales);

// The whole part of (x + 0.50): halves go up.
Decimal enteroRedondeado(const Decimal& x);

// A line's amount (quantity × unit price) cut to 2 decimals, and its cost in
// whole units (quantity × unit cost, halves going up).
struct FigurasProducto {
  Decimal cantidad;  // 3 decimals
  Decimal valorUnitario;
  Decimal total;
  Decimal costo;
  Decimal costoVenta;
};
FigurasProducto totalizarProducto(const Decimal& cantidad, const Decimal& valorUnitario,
                                  const Decimal& costo);

// The kinds of line whose account is blank while their new row carries an
// amount: the product lacks that account.
using AvisosCuenta = std::vector<std::string>;

// The line's taxable base as the sale's accounting lines take it: its amount
// less its discount, both without VAT when its price includes it. The sale's
// stored lines carry it, and their VAT is worked out on it.
Decimal baseImponible(const LineaVenta& linea);

// Merges the line's share into the accounting lines: the first row of each
// kind with the same account (IV and RV also the same percentage) takes it,
// otherwise a row is appended, in the order of kTiposContables.
AvisosCuenta adicionarATabctb(std::vector<LineaContable>& contable, const LineaVenta& linea);

// Takes the line's share out of the rows that hold it, by the same matching;
// rows stay, at zero when nothing else is left in them.
void retirarDeTabctb(std::vector<LineaContable>& contable, const LineaVenta& linea);

// The totals; every IV row's value becomes the whole VAT of its base and rate.
TotalesVenta totalizarComprobante(std::vector<LineaContable>& contable);

// The warning for a product without the account of a kind (ST, DS, IN, CS).
std::string avisoCuenta(const std::string& tipo);

}  // namespace teskal::pos
