#pragma once
// The figures of one invoice line, worked out once from what the line-entry
// boxes hold: the line totals of the entry, the checks of an added or changed
// line and the document discount spread all take them from here, so what is
// checked is what is stored.
//
// Every product and quotient is cut toward zero at the field's decimals unless
// said otherwise. The discount is the line value times the percentage,
// rounded half up to the cent, and nothing is added to it. The taxable base is
// the value net of discount, both without the taxes the price includes.

#include <optional>
#include <string>

#include "platform/data/connection.h"
#include "platform/records/decimal.h"

namespace teskal::sales {

struct EntradaLinea {
  Decimal cantidad;           // quantity box, 4 decimals, signed; zero counts as 1
  Decimal valorUnitario;      // 4-decimal price box
  Decimal costoUnitario;      // unit-cost box
  Decimal porcentajeDesc;     // discount-percentage box
  Decimal porIva;             // VAT rate in percent
  Decimal porIco;             // consumption-tax rate in percent
  bool incluyeIva = false;    // the price includes VAT
  bool incluyeIco = false;    // the price includes the consumption tax
  bool ventaPorPeso = false;  // priced by weight
  Decimal pesoReferencia;     // the weight the price refers to; zero counts as 1
  Decimal pesoCapturado = 1;  // the weight taken for the line
  // The included rates divide by 100 plus their whole percent only (2.50
  // divides by 102), as the travel note's line check does.
  bool divisorEntero = false;
};

struct PrecioLinea {
  Decimal cantidad;           // 1 for a zero quantity
  Decimal valorUnitario;      // unit price, repriced by weight, 4 decimals
  Decimal valorBruto;         // quantity times unit price, 2 decimals, signed
  Decimal costoUnitario;      // 2 decimals, unsigned
  Decimal costoTotal;         // quantity times unit cost, rounded to whole units, signed
  Decimal porcentajeDesc;     // 3 whole digits and 4 decimals, unsigned
  Decimal descuento;          // on the magnitude of the line value, half up to the cent
  Decimal valorSinImpuestos;  // magnitude of the line value without included taxes
  Decimal descSinImpuestos;   // the discount without included taxes
  Decimal baseImponible;      // value net of discount, without included taxes, 4 decimals
  Decimal valorNetoUnitario;  // value less discount per unit, included taxes and all, 2 decimals
  bool impuestoIncluido = false;  // a tax of a positive rate is in the price
  Decimal factor{1};              // 1 + the included rates / 100 (1 without them)
};

PrecioLinea precioLinea(const EntradaLinea& entrada);

// A discount percentage as its box is read: without sign, three whole digits
// and four decimals, the rest dropped (1010.00005 reads 10.0000).
Decimal porcentajeDeCaja(const Decimal& porcentaje);

// The rate a price includes: the VAT and the consumption-tax rates, each
// without sign and with two whole digits, counted when above zero and
// included, their sum kept to two whole digits too (60 + 59 gives 19);
// nothing when the price includes neither.
std::optional<Decimal> tasaIncluida(const Decimal& porIva, bool incluyeIva, const Decimal& porIco,
                                    bool incluyeIco);

// A changed travel line's discount for its checks, from the line value
// `valor` its box shows, before the line is totalled again: the discount on
// the value's magnitude, half up to the cent with the third decimal deciding,
// plus 0.50 (the box shows its whole part), the net unit price and the
// taxable base worked out with it, the value and the discount divided by
// 100 plus the whole part of `incluida` (the rates its price includes).
struct DescuentoCambio {
  Decimal caja, netoUnitario, base;
};
DescuentoCambio descuentoDeCambio(const Decimal& valor, const Decimal& porcentaje,
                                  const Decimal& cantidad, const std::optional<Decimal>& incluida);

// An added travel line's amounts for its checks, from the boxes as they
// stand: the net unit price, the signed value less the discount by the
// signed quantity, cut to the cent, without sign; and the taxable base, the
// value or, when the price includes a tax (a rate above zero), value less
// discount, each first divided by 100 plus the whole part of the included
// rates. Each rate, and their sum, keeps two whole digits and no sign. The
// base is a magnitude unless `baseConSigno` (the travel note's, whose
// negative line keeps its sign).
struct ImportesAdicion {
  Decimal netoUnitario, base;
};
ImportesAdicion importesDeAdicion(const Decimal& valor, const Decimal& descuento,
                                  const Decimal& cantidad, const Decimal& porIva, bool incluyeIva,
                                  const Decimal& porIco, bool incluyeIco,
                                  bool baseConSigno = false);

// The price a product takes for a quantity by the company's ranges
// (sp_consulta_rangopv, the code without its trailing blanks): the last row
// answered wins; none leaves both zero. A range id above 1 carries no
// discount, a positive price replaces the typed one.
struct RangoPrecio {
  int id = 0;
  Decimal precio;
};
RangoPrecio rangoPrecio(data::Connection& conexion, long long empresa, std::string codigo,
                        const Decimal& cantidad);

// A line edited in a travel capture's grid: its value, quantity times unit
// price with no discount nor range, and its taxable base, the value's
// magnitude without the VAT the price includes, divided by 100 plus the
// rate's whole part (2.50 % divides by 102) and cut to the cent. The rate is
// taken below 100, as the grid's cell holds it.
struct FilaEditada {
  Decimal valor;
  Decimal base;
};
FilaEditada filaEditada(const Decimal& cantidad, const Decimal& unitario, const Decimal& porIva,
                        bool ivaIncluido);

// A percentage as the grid and the work row hold it: three whole positions
// whose leading zeros are blanks, a point and ten decimals ("  0.0000000000").
std::string porcentajeEditado(const Decimal& porcentaje);

}  // namespace teskal::sales
