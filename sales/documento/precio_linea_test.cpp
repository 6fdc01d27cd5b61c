/*
 * Checks the line figures against amounts worked out by hand, mostly through tables of named cases
 * run in a loop. For precioLinea, small builders make an entry from text, each case lists the
 * figures it cares about, and a helper skips the blank ones. The travel-line tables state every
 * expected figure instead. Failures in the loops carry the case name and do not stop the remaining
 * cases.
 */
#include "sales/documento/precio_linea.h"

#include <gtest/gtest.h>

#include <string>

using teskal::Decimal;
using teskal::sales::EntradaLinea;
using teskal::sales::porcentajeEditado;
using teskal::sales::precioLinea;

namespace {

// Amounts are written as text so that no binary fraction gets into an expected figure.
Decimal d(const char* text) { return Decimal::fromString(text); }

// Rows fill these members by position, and the defaults let a row stop after its last figure of
// interest. A member added in the middle would shift the figures of every row that reaches it.
struct Caso {
  const char* nombre;
  EntradaLinea entrada;
  // Expected figures; blank ones are not looked at.
  const char* cantidad = "";
  const char* unitario = "";
  const char* bruto = "";
  // Compared with costoTotal, the rounded line cost, not with the unit cost.
  const char* costo = "";
  const char* porcentaje = "";
  const char* descuento = "";
  const char* base = "";
  const char* neto = "";
};

// Leaves cost, rates and weights at their defaults. The builders below take an entry by value and
// return the changed copy, so they can be wrapped around this one.
EntradaLinea linea(const char* cantidad, const char* precio, const char* porDesc = "0") {
  EntradaLinea e;
  e.cantidad = d(cantidad);
  e.valorUnitario = d(precio);
  e.porcentajeDesc = d(porDesc);
  return e;
}

EntradaLinea conCosto(EntradaLinea e, const char* costo) {
  e.costoUnitario = d(costo);
  return e;
}

// Rates and flags are set independently, so a case can have a rate that is not included, or an
// included flag with a zero rate.
EntradaLinea conIva(EntradaLinea e, const char* por, bool incluido, const char* ico = "0",
                    bool icoIncluido = false) {
  e.porIva = d(por);
  e.incluyeIva = incluido;
  e.porIco = d(ico);
  e.incluyeIco = icoIncluido;
  return e;
}

// Sets the flag as well, since precioLinea ignores both weights without it.
EntradaLinea porPeso(EntradaLinea e, const char* referencia, const char* peso) {
  e.ventaPorPeso = true;
  e.pesoReferencia = d(referencia);
  e.pesoCapturado = d(peso);
  return e;
}

void expect(const char* esperado, const Decimal& valor, const char* caso, const char* campo) {
  // Only an empty text skips the check; "0" is compared like any other figure. A null pointer is
  // not allowed.
  if (*esperado) {
    EXPECT_EQ(d(esperado), valor) << caso << ": " << campo;
  }
}

}  // namespace

// The figures that the entry's line totals show and that adding or changing a
// line checks and stores: one computation for all of them.
TEST(precioLinea, WorksOutTheLineFigures) {
  // The net unit case shows how the cuts add up: 7 × 14.2857 is 99.9999, cut to 99.99; 10 % of
  // that is 9.999, rounded to 10.00; 89.99 / 7 is 12.8557, cut to 12.85. For the negative half
  // unit, -3 × 10.50 is -31.50, plus 0.50 is -31.00, hence -31.
  const Caso casos[] = {
      {"a zero quantity counts as one", linea("0", "12.5"), "1", "12.5", "12.50"},
      {"the value is cut, not rounded", linea("3", "10.3333"), "3", "", "30.99"},
      {"cost cut to cents then rounded to units, down", conCosto(linea("3", "1"), "10.15"), "", "",
       "", "30"},
      {"cost rounded to units, up", conCosto(linea("3", "1"), "10.17"), "", "", "", "31"},
      {"a negative cost takes half a unit, then its decimals are dropped",
       conCosto(linea("-3", "1"), "10.17"), "", "", "-3", "-30"},
      {"a negative half unit goes toward zero", conCosto(linea("-3", "1"), "10.50"), "", "", "-3",
       "-31"},
      {"discount rounded half up to the cent", linea("1", "100", "12.345"), "", "", "100", "",
       "12.345", "12.35", "87.65", "87.65"},
      {"only three whole digits of the percentage count", linea("1", "100", "1005"), "", "", "", "",
       "5", "5", "95"},
      {"a discount is never raised by half a unit", linea("1", "119", "0"), "", "", "", "", "0",
       "0", "119", "119"},
      {"the base is net of discount without included taxes", linea("3", "33.3333", "10"), "", "",
       "99.99", "", "", "10.00", "89.99", "29.99"},
      {"net unit value cut to cents", linea("7", "14.2857", "10"), "", "", "99.99", "", "", "10.00",
       "89.99", "12.85"},
      {"VAT included: value and discount made exclusive",
       conIva(linea("1", "119", "10"), "19", true), "", "", "119", "", "", "11.90", "90", "107.10"},
      {"VAT included, no discount: the net unit value keeps the VAT",
       conIva(linea("1", "119"), "19", true), "", "", "", "", "", "0", "100", "119"},
      {"VAT not included: the base still takes off the discount",
       conIva(linea("1", "100", "10"), "19", false), "", "", "", "", "", "10", "90", "90"},
      {"VAT and consumption tax included divide by 1.27",
       conIva(linea("1", "127"), "19", true, "8", true), "", "", "", "", "", "", "100", "127"},
      {"an included flag with a zero rate changes nothing",
       conIva(linea("1", "119"), "0", true, "0", true), "", "", "", "", "", "", "119", "119"},
      {"only the consumption tax included", conIva(linea("2", "54"), "19", false, "8", true), "",
       "", "108", "", "", "", "100", "54"},
      {"a negative quantity keeps its sign in the value, not in the base", linea("-2", "50", "10"),
       "-2", "", "-100", "", "", "10", "90", "45"},
      {"priced by weight", porPeso(linea("1", "10"), "1", "2.5"), "", "25", "25"},
      {"a price per reference weight is cut before the weight", porPeso(linea("1", "10"), "3", "3"),
       "", "9.9999", "9.99"},
      {"a reference weight of zero counts as one", porPeso(linea("2", "10"), "0", "1.5"), "", "15",
       "30"},
  };
  for (const Caso& c : casos) {
    auto p = precioLinea(c.entrada);
    expect(c.cantidad, p.cantidad, c.nombre, "cantidad");
    expect(c.unitario, p.valorUnitario, c.nombre, "valorUnitario");
    expect(c.bruto, p.valorBruto, c.nombre, "valorBruto");
    expect(c.costo, p.costoTotal, c.nombre, "costoTotal");
    expect(c.porcentaje, p.porcentajeDesc, c.nombre, "porcentajeDesc");
    expect(c.descuento, p.descuento, c.nombre, "descuento");
    expect(c.base, p.baseImponible, c.nombre, "baseImponible");
    expect(c.neto, p.valorNetoUnitario, c.nombre, "valorNetoUnitario");
  }
}

TEST(precioLinea, VatIncludedDiscountIsMadeExclusiveToo) {
  // The base is only the difference of these two, so a base of 90 would not show both being off by
  // the same amount. Here 119.00 / 1.19 and 11.90 / 1.19 are checked one by one.
  auto p = precioLinea(conIva(linea("1", "119", "10"), "19", true));
  EXPECT_EQ(d("100"), p.valorSinImpuestos);
  EXPECT_EQ(d("10"), p.descSinImpuestos);
}

TEST(porcentajeEditado, BlanksLeadingZerosOfTheWholePart) {
  // Compared as text, so the blanks count: each result is 14 characters wide, three whole
  // positions, the point and ten decimals.
  EXPECT_EQ("  0.0000000000", porcentajeEditado(d("0")));
  EXPECT_EQ("  5.0000000000", porcentajeEditado(d("5")));
  EXPECT_EQ(" 12.5000000000", porcentajeEditado(d("12.5")));
  EXPECT_EQ("100.0000000000", porcentajeEditado(d("100")));
}

// An added travel line's net price and base, from its value and discount
// boxes as they stand: the value keeps its sign until the end, and each rate
// keeps two whole digits and no sign.
TEST(importesDeAdicion, TakeTheValueAndDiscountAsTheBoxesHoldThem) {
  struct CasoAdicion {
    const char* nombre;
    const char *valor, *descuento, *cantidad, *iva;
    bool incIva;
    const char* ico;
    bool incIco;
    const char *neto, *base;
  };
  // Without an included tax the base ignores the discount, so the first case expects 100 although
  // its net price is (100 - 10) / 3 = 30. In the last, 10850 × 100 / 108 is 10046.296, cut to
  // 10046.29.
  const CasoAdicion casos[] = {
      {"no tax: the base keeps the discount", "100", "10", "3", "19", false, "0", false, "30",
       "100"},
      {"the net price is cut", "100", "0", "3", "0", false, "0", false, "33.33", "100"},
      {"a negative line: its discount adds to the price", "-100", "10", "-2", "0", false, "0",
       false, "55", "100"},
      {"a negative line with its VAT included", "-119", "11.90", "-1", "19", true, "0", false,
       "130.90", "110"},
      {"a rate typed negative is included by its magnitude", "119", "0", "1", "-19", true, "0",
       false, "119", "100"},
      {"a rate of 119 keeps its last two whole digits", "119", "0", "1", "119", true, "0", false,
       "119", "100"},
      {"a sum of 119 loses its hundreds", "119", "0", "1", "60", true, "59", true, "119", "100"},
      {"8.50 % divides by 108", "10850", "0", "1", "8.5", true, "0", false, "10850", "10046.29"},
  };
  for (const CasoAdicion& c : casos) {
    // baseConSigno stays at its default of false, so the bases of the negative lines are expected
    // as magnitudes.
    const auto r = teskal::sales::importesDeAdicion(d(c.valor), d(c.descuento), d(c.cantidad),
                                                    d(c.iva), c.incIva, d(c.ico), c.incIco);
    EXPECT_EQ(d(c.neto), r.netoUnitario) << c.nombre;
    EXPECT_EQ(d(c.base), r.base) << c.nombre;
  }
}

// A changed travel line's discount for its checks: half up at the cent on the
// third decimal alone, on the value's magnitude, with 0.50 more for the net
// price and the base; the included rates as the boxes hold them (no sign, two
// whole digits, their sum too).
TEST(descuentoDeCambio, RoundsOnTheThirdDecimalOfTheMagnitude) {
  using teskal::sales::tasaIncluida;
  struct CasoCambio {
    const char* nombre;
    const char *valor, *porcentaje, *cantidad, *iva;
    bool incIva;
    const char* ico;
    bool incIco;
    const char *caja, *neto, *base;
  };
  // Traced for 1234.49 at 1 %: 12.3449 is cut to 12.344 and rounded to 12.34; with 0.50 more it is
  // 12.84, so the box shows 12 and the net price is 1221.65. The sum of 100 leaves a rate of zero
  // that still counts as included, so its base loses the 0.50 and is 99.50, not 100.
  const CasoCambio casos[] = {
      {"1000.00 at 10 %", "1000", "10", "1", "0", false, "0", false, "100", "899.50", "1000"},
      {"the fourth decimal does not carry", "1234.49", "1", "1", "0", false, "0", false, "12",
       "1221.65", "1234.49"},
      {"333.329666 rounds to 333.33", "999.99", "33.3333", "1", "0", false, "0", false, "333",
       "666.16", "999.99"},
      {"a negative line: its discount has no sign", "-1000", "10", "-10", "0", false, "0", false,
       "100", "110.05", "1000"},
      {"a negative line with its VAT included", "-1190", "10", "-1", "19", true, "0", false, "119",
       "1309.50", "899.58"},
      {"VAT 19 and INC 8 divide by 127", "127", "0", "1", "19", true, "8", true, "0", "126.50",
       "99.61"},
      {"a rate typed negative is included by its magnitude", "119", "0", "1", "-19", true, "0",
       false, "0", "118.50", "99.58"},
      {"a sum of 119 loses its hundreds", "119", "0", "1", "60", true, "59", true, "0", "118.50",
       "99.58"},
      {"a sum of 100 divides by 100", "100", "0", "1", "60", true, "40", true, "0", "99.50",
       "99.50"},
  };
  for (const CasoCambio& c : casos) {
    // The rates are combined first because descuentoDeCambio takes the finished rate, so these
    // cases exercise tasaIncluida too.
    const auto r =
        teskal::sales::descuentoDeCambio(d(c.valor), d(c.porcentaje), d(c.cantidad),
                                         tasaIncluida(d(c.iva), c.incIva, d(c.ico), c.incIco));
    // Compared as printed with two decimals, the cents being what these figures are checked to.
    EXPECT_EQ(d(c.caja).toString(2), r.caja.toString(2)) << c.nombre;
    EXPECT_EQ(d(c.neto).toString(2), r.netoUnitario.toString(2)) << c.nombre;
    EXPECT_EQ(d(c.base).toString(2), r.base.toString(2)) << c.nombre;
  }
}

// A discount percentage as its box is read: three whole digits, four
// decimals, no sign.
TEST(porcentajeDeCaja, KeepsThreeWholeDigitsAndFourDecimals) {
  using teskal::sales::porcentajeDeCaja;
  EXPECT_EQ(d("10"), porcentajeDeCaja(d("10.00001")));
  EXPECT_EQ(d("10.25"), porcentajeDeCaja(d("1010.25")));
  // Cut, not rounded: rounding 33.33339 to four decimals would give 33.3334.
  EXPECT_EQ(d("33.3333"), porcentajeDeCaja(d("-33.33339")));
}
