/*
 * Checks the sale's figures on accounting rows held in plain vectors, with no screen or database.
 * Sample lines are merged into the rows and taken out again, and the rows are compared as text, so
 * their order and number count as much as their amounts. The totals are tested on rows built by
 * hand, which allows rates and amounts that a merged line would not easily give. The last test
 * covers the sale screen's balance format.
 */
#include "pos/contable_pos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/validacion/validacion.h"
#include "pos/mnupos.h"

using namespace teskal;
using pos::LineaContable;
using pos::LineaVenta;

namespace {

Decimal d(const char* s) { return Decimal::fromString(s); }

// A line of a product whose family posts to the usual accounts.
LineaVenta linea(const char* total, const char* porIva = "19", int incIva = 0,
                 const char* costo = "0", const char* valDesc = "0") {
  // Quantity and unit price stay unset: the accounting takes the amount, discount and cost already
  // worked out on the line.
  LineaVenta l;
  l.codigo = "P1";
  l.total = d(total);
  l.porIva = d(porIva);
  l.incIva = incIva;
  l.costoVenta = d(costo);
  l.valDesc = d(valDesc);
  l.ctaIva = "240801";
  auto& r = l.producto;
  r.puc_ingreso = "413505";
  r.puc_vdes = "417505";
  r.puc_inv = "143505";
  r.puc_cos = "613505";
  r.puc_ant_renta = "135515";
  r.puc_ant_iva = "135517";
  r.puc_ant_ica = "135518";
  // Rates are stored with implied decimals, and the number given here must match the one used to
  // read them back: 4 for the RC rate, 2 for the others. The 15 is a share of the VAT rate, so a
  // line at 19 % gets an RV rate of 19 × 15 / 100 = 2.85.
  common::detail::setImplied(r.puc_por_rrta, d("2.5"), 2);
  common::detail::setImplied(r.puc_por_riva, d("15"), 2);
  common::detail::setImplied(r.puc_por_rica, d("0.966"), 4);
  common::detail::setImplied(r.puc_tope_rrta, d("1000"), 2);
  return l;
}

// One text line per row, in the vector's order, so a row appended, lost or moved shows up in the
// comparison as well as a wrong figure.
std::string filas(const std::vector<LineaContable>& c) {
  std::string s;
  for (const auto& f : c)
    s += f.tipo.str() + " " + f.cuenta.trimmed() + " b=" + f.base.toString() +
         " t=" + f.tope.toString() + " p=" + f.porc.toString() + " v=" + f.valor.toString() + " " +
         std::to_string(f.basePorc) + "\n";
  return s;
}

TEST(SaleFigures, TheProductLineAmountAndCost) {
  struct Caso {
    const char *cantidad, *precio, *costo, *total, *costoVenta;
  } casos[] = {
      {"3", "0", "1.50", "0", "5"},          // 4.50 goes up to the whole unit
      {"0.333", "0", "1000", "0", "333"},    // 333.00
      {"1.2345", "100", "0", "123.4", "0"},  // the fourth decimal dropped
      {"2", "10.555", "0", "21.1", "0"},     // the price cut to 2 decimals
      {"3", "0", "1.49", "0", "4"},          // 4.47 stays 4
  };
  // Each case sets either the price or the cost to 0, so only one of the two figures is under
  // test. Quantity and price are cut before they are multiplied: 10.555 becomes 10.55, and twice
  // that is 21.10, not 21.11.
  for (const auto& c : casos) {
    const auto f = pos::totalizarProducto(d(c.cantidad), d(c.precio), d(c.costo));
    EXPECT_EQ(f.total, d(c.total)) << c.cantidad << " x " << c.precio;
    EXPECT_EQ(f.costoVenta, d(c.costoVenta)) << c.cantidad << " x " << c.costo;
  }
}

TEST(SaleFigures, TheFirstLineAppendsEveryKindInOrder) {
  std::vector<LineaContable> c;
  // A first line adds its DS row even with a discount of 0. The IV row carries its base only: its
  // value stays 0 until the totals are worked out.
  EXPECT_TRUE(pos::adicionarATabctb(c, linea("1000", "19", 0, "600")).empty());
  EXPECT_EQ(filas(c),
            "ST 413505 b=0 t=0 p=0 v=1000 0\n"
            "DS 417505 b=0 t=0 p=0 v=0 0\n"
            "IN 143505 b=0 t=0 p=0 v=600 0\n"
            "CS 613505 b=0 t=0 p=0 v=600 0\n"
            "IV 240801 b=1000 t=0 p=19 v=0 1\n"
            "RF 135515 b=1000 t=1000 p=2.5 v=0 1\n"
            "RV 135517 b=1000 t=1000 p=2.85 v=0 1\n"
            "RC 135518 b=1000 t=1000 p=0.966 v=0 1\n");

  // Without VAT: no IV row; the VAT withheld is 0 %, a row of its own.
  c.clear();
  pos::adicionarATabctb(c, linea("500", "0"));
  EXPECT_EQ(filas(c),
            "ST 413505 b=0 t=0 p=0 v=500 0\n"
            "DS 417505 b=0 t=0 p=0 v=0 0\n"
            "IN 143505 b=0 t=0 p=0 v=0 0\n"
            "CS 613505 b=0 t=0 p=0 v=0 0\n"
            "RF 135515 b=500 t=1000 p=2.5 v=0 1\n"
            "RV 135517 b=500 t=1000 p=0 v=0 1\n"
            "RC 135518 b=500 t=1000 p=0.966 v=0 1\n");
}

TEST(SaleFigures, LinesMergeByAccountKindAndRate) {
  std::vector<LineaContable> c;
  pos::adicionarATabctb(c, linea("100", "19"));
  // The 5 % rate finds no IV or RV row to match, since the RV rate is now 5 × 15 / 100 = 0.75.
  // Both rows are appended after the first eight, while the other kinds merge.
  pos::adicionarATabctb(c, linea("200", "5"));
  auto tercera = linea("50", "19", 0, "0", "10");
  // Another withholding rate: the income withholding row keeps the first's.
  common::detail::setImplied(tercera.producto.puc_por_rrta, d("3.5"), 2);
  // ST takes the whole 50 and DS the 10, but the base rows take 50 - 10 = 40. IV at 19 % reaches
  // 100 + 40 = 140, and RF and RC, which match by account alone, reach 100 + 200 + 40 = 340.
  pos::adicionarATabctb(c, tercera);
  EXPECT_EQ(filas(c),
            "ST 413505 b=0 t=0 p=0 v=350 0\n"
            "DS 417505 b=0 t=0 p=0 v=10 0\n"
            "IN 143505 b=0 t=0 p=0 v=0 0\n"
            "CS 613505 b=0 t=0 p=0 v=0 0\n"
            "IV 240801 b=140 t=0 p=19 v=0 1\n"
            "RF 135515 b=340 t=1000 p=2.5 v=0 1\n"
            "RV 135517 b=140 t=1000 p=2.85 v=0 1\n"
            "RC 135518 b=340 t=1000 p=0.966 v=0 1\n"
            "IV 240801 b=200 t=0 p=5 v=0 1\n"
            "RV 135517 b=200 t=1000 p=0.75 v=0 1\n");
}

TEST(SaleFigures, PricesWithVatAreTakenWithoutIt) {
  struct Caso {
    const char *total, *porIva, *base;
  } casos[] = {
      {"11900", "19", "10000"},
      {"1000", "19", "840.33"},
      {"1050", "5.5", "1000"},  // the whole rate: divided by 105
  };
  for (const auto& k : casos) {
    std::vector<LineaContable> c;
    pos::adicionarATabctb(c, linea(k.total, k.porIva, 1));
    // Rows 0 and 4 are ST and IV, the order in which a first line with VAT appends them. Without a
    // discount both hold the same base: 1000 × 100 / 119 = 840.336 is cut to 840.33, not rounded.
    EXPECT_EQ(c[0].valor, d(k.base)) << k.total;
    EXPECT_EQ(c[4].base, d(k.base)) << k.total;
  }
}

TEST(SaleFigures, ABlankAccountWarnsOnlyWhenItsNewRowCarriesAnAmount) {
  auto sinCuentas = linea("0", "0", 0, "70");
  sinCuentas.producto.puc_ingreso = "";
  sinCuentas.producto.puc_inv = "";
  std::vector<LineaContable> c;
  // IN and CS both carry the cost of 70, but only IN has a blank account.
  EXPECT_EQ(pos::adicionarATabctb(c, sinCuentas), (std::vector<std::string>{"IN"}))
      << "the sales row of amount 0 is silent";
  sinCuentas.total = d("100");
  // A blank account matches the blank account of the row already there, so the 100 goes into that
  // ST row. The warning belongs to appending a row, and nothing is appended.
  EXPECT_TRUE(pos::adicionarATabctb(c, sinCuentas).empty()) << "merged, it never warns again";
  EXPECT_EQ(c[0].valor, d("100"));
  EXPECT_EQ(pos::avisoCuenta("ST"),
            "Este producto no tiene cuenta de Ventas. Esto afecta los cálculos finales del "
            "documento");
}

TEST(SaleFigures, TakingALineOutRestoresWhatItTouched) {
  std::vector<LineaContable> c;
  const auto primera = linea("1000", "19", 0, "600");
  pos::adicionarATabctb(c, primera);
  const std::string antes = filas(c);
  // The price includes VAT, so the amount becomes 119 × 100 / 119 = 100 and the discount 5 × 100 /
  // 119 = 4.20 after the cut. Taking the line out must repeat the same cuts, or a cent would stay
  // behind. Its accounts and rates equal the first line's, so it adds no row that would remain at
  // zero.
  const auto segunda = linea("119", "19", 1, "40", "5");
  pos::adicionarATabctb(c, segunda);
  pos::retirarDeTabctb(c, segunda);
  EXPECT_EQ(filas(c), antes);
  // A discount above the line's amount leaves nothing behind either.
  const auto excesiva = linea("100", "19", 0, "0", "150");
  // The base share is 100 - 150 = -50, which lowers the rows from 1000 to 950. Subtracting it
  // again gives 1000 only because its sign is kept.
  pos::adicionarATabctb(c, excesiva);
  pos::retirarDeTabctb(c, excesiva);
  EXPECT_EQ(filas(c), antes);

  // The only line taken out: every row stays, at zero.
  pos::retirarDeTabctb(c, primera);
  ASSERT_EQ(c.size(), 8u);
  for (const auto& f : c) {
    EXPECT_TRUE(f.base.isZero() && f.valor.isZero()) << filas(c);
  }

  // Nothing to take out of a grid without rows.
  std::vector<LineaContable> vacia;
  // With no row found for any kind, each one is skipped: taking out never appends.
  pos::retirarDeTabctb(vacia, primera);
  EXPECT_TRUE(vacia.empty());
}

TEST(SaleFigures, TheTotalsRoundEachAdditionAndEveryVat) {
  auto fila = [](const char* tipo, const char* base, const char* porc, const char* valor) {
    LineaContable f;
    f.tipo = tipo;
    f.base = d(base);
    f.porc = d(porc);
    f.valor = d(valor);
    return f;
  };
  struct Caso {
    const char* nombre;
    std::vector<LineaContable> filas;
    const char *subtotal, *descuento, *iva, *neto, *total;
  } casos[] = {
      {"10.40 twice",
       {fila("ST", "0", "0", "10.40"), fila("ST", "0", "0", "10.40")},
       "20",
       "0",
       "0",
       "20",
       "20"},
      {"10.50 twice",
       {fila("ST", "0", "0", "10.50"), fila("ST", "0", "0", "10.50")},
       "22",
       "0",
       "0",
       "22",
       "22"},
      {"VAT 19.475", {fila("IV", "102.50", "19", "0")}, "0", "0", "19", "0", "19"},
      {"VAT 19.513", {fila("IV", "102.70", "19", "0")}, "0", "0", "20", "0", "20"},
      {"porc 19.5000", {fila("IV", "100", "19.5000", "0")}, "0", "0", "20", "0", "20"},
      {"porc 119", {fila("IV", "100", "119", "0")}, "0", "0", "19", "0", "19"},
      {"discount above",
       {fila("ST", "0", "0", "100"), fila("DS", "0", "0", "150")},
       "100",
       "150",
       "0",
       "50",
       "50"},
      {"other kinds",
       {fila("IN", "0", "0", "80"), fila("RF", "500", "2.5", "0")},
       "0",
       "0",
       "0",
       "0",
       "0"},
      {"no rows", {}, "0", "0", "0", "0", "0"},
  };
  for (auto& k : casos) {
    // Each addition is rounded before the next: 10.40 gives 10, then 20.40 gives 20, although the
    // exact sum of 20.80 would give 21. VAT is cut to cents before it is rounded, so 19.475
    // becomes 19.47 and then 19. A rate keeps two integer digits, so 119 counts as 19. The call
    // writes the IV values into the case's own rows, hence the non-const loop.
    const auto t = pos::totalizarComprobante(k.filas);
    EXPECT_EQ(t.subtotal, d(k.subtotal)) << k.nombre;
    EXPECT_EQ(t.descuento, d(k.descuento)) << k.nombre;
    EXPECT_EQ(t.iva, d(k.iva)) << k.nombre;
    // Net and total carry no sign: 100 less a discount of 150 shows as 50.
    EXPECT_EQ(t.neto, d(k.neto)) << k.nombre;
    EXPECT_EQ(t.total, d(k.total)) << k.nombre;
  }
  std::vector<LineaContable> iv = {fila("IV", "100", "19", "7")};
  pos::totalizarComprobante(iv);
  EXPECT_EQ(iv[0].valor, d("19")) << "the VAT is worked out again, not read";
}

TEST(SaleFigures, TheBalanceAsTheRefusalShowsIt) {
  // The result is 21 characters wide, aligned to the right, with the minus directly before the
  // first digit.
  EXPECT_EQ(pos::MNUPOS::saldoEditado(d("1234.5")), std::string(13, ' ') + "1,234.50");
  EXPECT_EQ(pos::MNUPOS::saldoEditado(d("0")), std::string(17, ' ') + "0.00");
  EXPECT_EQ(pos::MNUPOS::saldoEditado(d("-7")), std::string(16, ' ') + "-7.00");
  // Decimals past the second are cut, not rounded: .456 shows as .45.
  EXPECT_EQ(pos::MNUPOS::saldoEditado(d("1234567890123.456")), " 1,234,567,890,123.45");
  // The highest digit is the one lost: of the 14 digits the leading 9 is dropped and the lower 13
  // stay.
  EXPECT_EQ(pos::MNUPOS::saldoEditado(d("91234567890123")), " 1,234,567,890,123.00")
      << "13 integer digits at most";
}

}  // namespace
