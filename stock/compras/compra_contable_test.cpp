// The purchase's accounting rows and totals from its lines: the rows each
// line feeds, the settlement of VAT and withholdings under the supplier's and
// company's profiles, thresholds, freight and the no-threshold check.
#include "stock/compras/compra_contable.h"

#include <gtest/gtest.h>

namespace teskal::stock {
namespace {

Decimal d(const char* s) { return Decimal::fromString(s); }

CuentasCompra cuentas() {
  CuentasCompra c;
  c.conParametros = true;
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

TEST(LiquidarCompra, AProductWithoutAccountsFeedsNoRow) {
  LineaCompra sin = linea("500");
  sin.cuentas = CuentasCompra{};
  const auto l = liquidarCompra({sin, linea("1000")}, comun(), {true, false}, false, false);
  EXPECT_EQ(l.subtotal, d("1000"));
  EXPECT_EQ(l.total, d("1165"));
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

}  // namespace
}  // namespace teskal::stock
