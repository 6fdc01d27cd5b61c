// The purchase's accounting table and totals: the rows each line adds to or
// appends, taking a line out again, the settlement of VAT and withholdings
// under the supplier's and company's profiles, thresholds, freight and the
// no-threshold check.
#include "stock/compras/compra_contable.h"

#include <gtest/gtest.h>

namespace teskal::stock {
namespace {

Decimal d(const char* s) { return Decimal::fromString(s); }

CuentasCompra cuentas() {
  CuentasCompra c;
  c.compra = "143505";
  c.descuento = "421040";
  c.retRenta = "236540";
  c.porRenta = d("2.5");
  c.retIva = "236701";
  c.porRetIva = d("15");
  c.retIca = "236801";
  c.porIca = d("0.966");
  return c;
}

LineaCompra linea(const char* total, const char* iva = "19", const char* desc = "0") {
  LineaCompra l;
  l.cuentas = cuentas();
  l.ctaIva = "240802";
  l.porIva = d(iva);
  l.porRs = d("15");
  l.total = d(total);
  l.descuento = d(desc);
  return l;
}

ProveedorCompra proveedor(const std::string& regimen) {
  const bool responsable = regimen == "C";
  return ProveedorCompra{regimen, false, false, responsable, false, false, regimen, {}, {}};
}

ProveedorCompra comun() { return proveedor("C"); }

// The table of these lines added in order, settled.
LiquidacionCompra liquidarCompra(const std::vector<LineaCompra>& lineas,
                                 const ProveedorCompra& proveedor, const EmpresaCompra& empresa,
                                 bool flete, bool sinTopes) {
  TablaCompra tabla;
  for (const LineaCompra& l : lineas) adicionarATabctb(tabla, l, proveedor);
  return totalizarCompra(tabla, proveedor, empresa, flete, sinTopes);
}

const FilaContable* buscar(const LiquidacionCompra& l, const char* tipo,
                           const char* porc = nullptr) {
  for (const auto& f : l.filas)
    if (f.tipo == tipo && (!porc || f.porc == d(porc))) return &f;
  return nullptr;
}

TEST(LiquidarCompra, APurchaseOfOneThousandWithVatAndIncomeWithholding) {
  const EmpresaCompra agente{true, false};
  const auto l = liquidarCompra({linea("1000")}, comun(), agente, false, false);
  EXPECT_EQ(l.subtotal, d("1000"));
  EXPECT_EQ(l.iva, d("190"));
  EXPECT_EQ(l.retRenta, d("25"));
  EXPECT_EQ(l.retIva, d("0"));
  EXPECT_EQ(l.total, d("1165"));
  ASSERT_EQ(l.filas.size(), 7u);
  const char* orden[] = {"ST", "DS", "IV", "RF", "RR", "RV", "RC"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(l.filas[i].tipo, orden[i]);
  EXPECT_EQ(l.filas[5].porc, d("2.85"));
}

TEST(LiquidarCompra, LinesShareRowsByAccountKindAndPercent) {
  const auto l =
      liquidarCompra({linea("1000000", "19", "50000"), linea("200000"), linea("100", "5")}, comun(),
                     {true, false}, false, false);
  ASSERT_NE(buscar(l, "IV", "19"), nullptr);
  EXPECT_EQ(buscar(l, "IV", "19")->base, d("1150000"));
  EXPECT_EQ(buscar(l, "IV", "5")->base, d("100"));
  EXPECT_EQ(buscar(l, "RV", "0.75")->base, d("100"));
  EXPECT_EQ(buscar(l, "ST")->valor, d("1200100"));
  EXPECT_EQ(buscar(l, "DS")->valor, d("50000"));
  EXPECT_EQ(buscar(l, "RF")->base, d("1150100"));
  EXPECT_EQ(l.filas.size(), 9u);
}

// A product without accounting parameters has blank accounts and zero
// rates: its rows are appended all the same, and its VAT shares the row of
// its account and percentage.
TEST(LiquidarCompra, AProductWithoutAccountsFeedsRowsWithBlankAccounts) {
  LineaCompra sin = linea("500");
  sin.cuentas = CuentasCompra{};
  const auto l = liquidarCompra({sin, linea("1000")}, comun(), {true, false}, false, false);
  ASSERT_EQ(l.filas.size(), 12u);
  EXPECT_EQ(l.filas[0].cuenta, "");
  EXPECT_EQ(l.filas[0].tipo, "ST");
  EXPECT_EQ(l.filas[0].valor, d("500"));
  EXPECT_EQ(buscar(l, "IV", "19")->base, d("1500"));
  EXPECT_EQ(l.subtotal, d("1500"));
  EXPECT_EQ(l.retRenta, d("25"));
  EXPECT_EQ(l.total, d("1760"));
}

TEST(LiquidarCompra, WithholdingsOnATableOfCases) {
  struct Caso {
    const char* nombre;
    const char* regimen;
    bool agente, autoret, granc, flete, sinTopes;
    const char* tope;
    const char *iva, *rf, *rv, *total;
  } casos[] = {
      {"comun, a base equal to its threshold", "C", true, false, false, false, false, "1000", "190",
       "25", "0", "1165"},
      {"comun, a cent above the base", "C", true, false, false, false, false, "1000.01", "190", "0",
       "0", "1190"},
      {"the check box ignores thresholds", "C", true, false, false, false, true, "5000", "190",
       "25", "0", "1165"},
      {"self-withholder", "C", true, true, false, false, false, "0", "190", "0", "0", "1190"},
      {"company not an agent", "C", false, false, false, false, false, "0", "190", "0", "0",
       "1190"},
      {"freight: no VAT and no withholding", "C", true, false, false, true, false, "0", "0", "0",
       "0", "1000"},
      {"large-taxpayer company from a common supplier", "C", true, false, true, false, false, "0",
       "190", "25", "29", "1136"},
      // Simplified: VAT 19 x 15% = 2.85 on 1000/1.19, withheld whole (100%).
      {"simplified supplier", "S", true, false, false, false, false, "0", "24", "25", "24", "975"},
  };
  for (const Caso& c : casos) {
    ProveedorCompra p = proveedor(c.regimen);
    p.autoretenedor = c.autoret;
    LineaCompra l = linea("1000");
    l.topeRetencion = d(c.tope);
    const auto r = liquidarCompra({l}, p, {c.agente, c.granc}, c.flete, c.sinTopes);
    EXPECT_EQ(r.iva, d(c.iva)) << c.nombre;
    EXPECT_EQ(r.retRenta, d(c.rf)) << c.nombre;
    EXPECT_EQ(r.retIva, d(c.rv)) << c.nombre;
    EXPECT_EQ(r.total, d(c.total)) << c.nombre;
  }
}

TEST(LiquidarCompra, ASimplifiedSupplierWithTwoVatRatesWithholdsTheVatOfBoth) {
  const ProveedorCompra p = proveedor("S");
  const auto l =
      liquidarCompra({linea("1190", "19"), linea("1050", "5")}, p, {true, false}, false, false);
  // 1000 at 2.85 and 1000 at 0.75: VAT 29 + 8, all of it withheld on one row.
  EXPECT_EQ(l.iva, d("37"));
  EXPECT_EQ(l.retIva, d("37"));
}

TEST(LiquidarCompra, ANegativePayableKeepsItsSign) {
  LineaCompra l = linea("100", "0", "0");
  l.cuentas.porRenta = d("200");
  const auto r = liquidarCompra({l}, comun(), {true, false}, false, false);
  EXPECT_EQ(r.total, d("-100"));
}

// Three lines: the second adds to every row of the first, the third (VAT 5)
// appends its own VAT and VAT-withholding rows and adds to the others.
TEST(TablaCompra, LinesAddToTheFirstMatchingRowOrAppendOne) {
  const ProveedorCompra p = comun();
  TablaCompra t;
  LineaCompra primera = linea("1000000", "19", "50000");
  primera.topeRetencion = d("1000000");
  adicionarATabctb(t, primera, p);
  ASSERT_EQ(t.filas.size(), 7u);
  const char* orden[] = {"ST", "DS", "IV", "RF", "RR", "RV", "RC"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t.filas[i].tipo, orden[i]);
  EXPECT_EQ(t.filas[0].valor, d("1000000"));
  EXPECT_EQ(t.filas[1].valor, d("50000"));
  EXPECT_EQ(t.filas[2].base, d("950000"));
  EXPECT_EQ(t.filas[3].tope, d("1000000"));
  EXPECT_EQ(t.filas[5].porc, d("2.85"));
  adicionarATabctb(t, linea("200000"), p);
  EXPECT_EQ(t.filas.size(), 7u);
  EXPECT_EQ(t.filas[0].valor, d("1200000"));
  for (int i : {2, 3, 4, 5, 6}) EXPECT_EQ(t.filas[i].base, d("1150000")) << orden[i];
  adicionarATabctb(t, linea("100", "5"), p);
  ASSERT_EQ(t.filas.size(), 9u);
  EXPECT_EQ(t.filas[7].tipo, "IV");
  EXPECT_EQ(t.filas[7].porc, d("5"));
  EXPECT_EQ(t.filas[8].tipo, "RV");
  EXPECT_EQ(t.filas[8].porc, d("0.75"));
  EXPECT_EQ(t.filas[3].base, d("1150100"));
  // A line without VAT appends no VAT row.
  TablaCompra sinIva;
  adicionarATabctb(sinIva, linea("100", "0"), p);
  EXPECT_EQ(sinIva.filas.size(), 6u);
}

// A row's threshold and percentage are those of the line that opened it;
// the income withholding matches by account and kind alone.
TEST(TablaCompra, ARowKeepsTheRatesOfTheLineThatOpenedIt) {
  TablaCompra t;
  LineaCompra a = linea("1000");
  a.topeRetencion = d("500");
  LineaCompra b = linea("2000");
  b.cuentas.porRenta = d("3.5");
  b.topeRetencion = d("9000");
  adicionarATabctb(t, a, comun());
  adicionarATabctb(t, b, comun());
  ASSERT_EQ(t.filas.size(), 7u);
  EXPECT_EQ(t.filas[3].base, d("3000"));
  EXPECT_EQ(t.filas[3].porc, d("2.5"));
  EXPECT_EQ(t.filas[3].tope, d("500"));
  const auto l = totalizarCompra(t, comun(), {true, false}, false, false);
  EXPECT_EQ(l.retRenta, d("75"));
}

// The first purchase amount keeps the cell's four decimals; each later
// addition keeps two.
TEST(TablaCompra, TheFirstPurchaseAmountKeepsFourDecimals) {
  TablaCompra t;
  adicionarATabctb(t, linea("1234.5678", "0"), comun());
  EXPECT_EQ(t.filas[0].valor, d("1234.5678"));
  adicionarATabctb(t, linea("100", "0"), comun());
  EXPECT_EQ(t.filas[0].valor, d("1334.56"));
}

// Taking a line out subtracts what it added: the rows stay, with zeros; a
// removal larger than the row leaves the magnitude of the difference.
TEST(TablaCompra, TakingALineOutLeavesItsRowsAndMagnitudes) {
  TablaCompra t;
  const LineaCompra a = linea("1000", "19", "100");
  adicionarATabctb(t, linea("300"), comun());
  const TablaCompra antes = t;
  adicionarATabctb(t, a, comun());
  retirarDeTabctb(t, a, comun());
  ASSERT_EQ(t.filas.size(), antes.filas.size());
  for (std::size_t i = 0; i < t.filas.size(); ++i) {
    EXPECT_EQ(t.filas[i].valor, antes.filas[i].valor) << t.filas[i].tipo;
    EXPECT_EQ(t.filas[i].base, antes.filas[i].base) << t.filas[i].tipo;
  }
  TablaCompra unica;
  adicionarATabctb(unica, linea("100", "0"), comun());
  retirarDeTabctb(unica, linea("150", "0"), comun());
  EXPECT_EQ(unica.filas[0].valor, d("50"));
  EXPECT_EQ(unica.filas[2].base, d("50"));  // RF: no VAT row before it
  // The rows of the only line stay with nothing; nothing is posted from them.
  TablaCompra sola;
  adicionarATabctb(sola, a, comun());
  retirarDeTabctb(sola, a, comun());
  EXPECT_EQ(sola.filas.size(), 7u);
  const auto l = totalizarCompra(sola, comun(), {true, false}, false, false);
  for (const auto& f : l.filas) EXPECT_TRUE(f.valor.isZero()) << f.tipo;
  EXPECT_TRUE(l.total.isZero());
}

// A simplified-regime supplier: a new VAT row divides by 1 + rate/100 to
// three decimals, an addition or a removal to six, so at 19.45 a line taken
// out leaves 418.76 of the row it opened; a row it only added to comes back.
TEST(TablaCompra, ASimplifiedVatRowOpenedAtThreeDecimalsKeepsItsResidue) {
  const ProveedorCompra p = proveedor("S");
  LineaCompra l = linea("1194500", "19.45");
  l.porRs = d("100");
  l.cuentas.topeProducto = d("1194");
  TablaCompra t;
  adicionarATabctb(t, l, p);
  ASSERT_EQ(t.filas[2].tipo, "IV");
  EXPECT_EQ(t.filas[2].base, d("1000418.76"));
  EXPECT_EQ(t.filas[2].tope, d("1000"));
  retirarDeTabctb(t, l, p);
  EXPECT_EQ(t.filas[2].base, d("418.76"));
  adicionarATabctb(t, l, p);
  EXPECT_EQ(t.filas[2].base, d("1000418.76"));
  retirarDeTabctb(t, l, p);
  EXPECT_EQ(t.filas[2].base, d("418.76"));
  // At 19.00 both divisors are 1.19: the row loses what it gained.
  TablaCompra exacta;
  LineaCompra diecinueve = linea("1190000", "19");
  adicionarATabctb(exacta, diecinueve, p);
  EXPECT_EQ(exacta.filas[2].base, d("1000000"));
  EXPECT_EQ(exacta.filas[2].porc, d("2.85"));
  retirarDeTabctb(exacta, diecinueve, p);
  EXPECT_TRUE(exacta.filas[2].base.isZero());
}

// A withholding row the settlement leaves out holds nothing, so nothing
// outside the payable is posted: freight, or a supplier that withholds its
// own taxes after the rows were settled.
TEST(TablaCompra, ARowLeftOutOfTheSettlementHoldsNothing) {
  TablaCompra t;
  adicionarATabctb(t, linea("1000"), comun());
  auto l = totalizarCompra(t, comun(), {true, false}, false, false);
  EXPECT_EQ(t.filas[3].valor, d("25"));
  ProveedorCompra propio = comun();
  propio.autoretenedor = true;
  l = totalizarCompra(t, propio, {true, false}, false, false);
  EXPECT_TRUE(t.filas[3].valor.isZero());
  EXPECT_EQ(l.total, d("1190"));
  totalizarCompra(t, comun(), {true, false}, false, false);
  l = totalizarCompra(t, comun(), {true, false}, true, false);
  for (const auto& f : l.filas) EXPECT_TRUE(f.tipo == "ST" || f.valor.isZero()) << f.tipo;
  EXPECT_EQ(l.total, d("1000"));
}

}  // namespace
}  // namespace teskal::stock
