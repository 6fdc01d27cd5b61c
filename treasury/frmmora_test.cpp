// The late-interest dialog: its arithmetic on the worked values, the split
// of a document number into credit and instalment, and the dialog on a
// credit instalment found or not.
#include "treasury/frmmora.h"

#include <gtest/gtest.h>

#include "treasury/frmrdc_fixture.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {
namespace {

// The rows pin each cut. A rate of 0.99 counts as 0 percent. 100.00 at 1.00 has its daily amount
// cut to 27 ten-thousandths, so 999999 days give 2700 and not 2778. 1800.00 at 10.00 for one day
// comes to exactly 50 cents and rounds up to 1, while 1764.00 gives 49 cents and rounds to 0.
TEST(InteresMora, WholePercentOver360DaysCutThenHalfUp) {
  const struct {
    const char *base, *tasa;
    long long dias;
    long long interes;
  } casos[] = {{"1000000.00", "36.00", 30, 30000},
               {"1000000.00", "24.50", 30, 20000},
               {"1000000.00", "1.50", 30, 833},
               {"1000000.00", "0.99", 30, 0},
               {"1234567.89", "18.75", 45, 27778},
               {"100.00", "1.00", 999999, 2700},
               {"1800.00", "10.00", 1, 1},
               {"1764.00", "10.00", 1, 0},
               {"0", "24.00", 30, 0},
               {"1000000.00", "24.00", 0, 0}};
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.base) + " " + k.tasa + " " + std::to_string(k.dias));
    EXPECT_EQ(interesMora(Decimal::fromString(k.base), Decimal::fromString(k.tasa), k.dias),
              Decimal(k.interes));
  }
}

// The last two rows test the limits: 20 characters without a hyphen keep 17 as the credit, and a
// hyphen in the twentieth place is still recognised but leaves no instalment.
TEST(CreditoYCuota, SplitsAtTheFirstHyphenAndCutsThePieces) {
  const struct {
    const char *numero, *credito, *cuota;
  } casos[] = {{"123-5", "123", "5"},
               {"123-4-5", "123", "4"},
               {"123", "123", "0"},
               {"123-", "123", "0"},
               {"123-   ", "123", "0"},
               {"77-12345", "77", "123"},
               {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQ", "0"},
               {"1234567890123456789-", "12345678901234567", "0"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.numero);
    const auto [credito, cuota] = creditoYCuota(k.numero);
    EXPECT_EQ(credito, k.credito);
    EXPECT_EQ(cuota, k.cuota);
  }
}

class FrmMoraTest : public ReciboTest {
 protected:
  // The dialog called as the receipt calls it, driven by `accion`, closed
  // with the close box; the interest it returned.
  Decimal llamar(const char* numero, long long valor, int dias,
                 std::function<void(Form&)> accion = {}, long long deudor = 800100200) {
    auto& e = frmmoraEntrada();
    // Debtor and value go into the record multiplied by 100, as the dialog takes the value in
    // hundredths.
    e.deudor = deudor * 100;
    e.valor = valor * 100;
    e.tipo = "LC";
    e.numero = numero;
    e.dias = dias;
    // Clearing the output first keeps a result left by an earlier call from passing for this
    // one's.
    frmmoraSalida().interes = 0;
    if (accion) h.script("FrmMora", accion);
    auto r = h.call("FrmMora", "TREASDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return Decimal::fromScaled(static_cast<std::int64_t>(frmmoraSalida().interes.value()), 2);
  }
};

// The document value (1,500,000) differs from the instalment's capital (1,000,000) on purpose, so
// the base box shows which of the two was used.
TEST_F(FrmMoraTest, AFoundInstalmentProposesItsCapitalAndTheCreditsRate) {
  Form* visto = nullptr;
  const Decimal interes = llamar("123-1", 1500000, 30, [&](Form& m) {
    visto = &m;
    EXPECT_EQ(m.text("txtvaldoc").value(), Decimal(1500000));
    EXPECT_EQ(m.text("txtBase").value(), Decimal(1000000));
    EXPECT_EQ(m.text("txtTasa").value(), Decimal::fromString("24.50"));
    EXPECT_EQ(m.text("txtdias").value(), Decimal(30));
    EXPECT_EQ(m.text("txtinteres").value(), Decimal(20000));
  });
  // The checks inside the action prove nothing if it never runs; the pointer set there shows that
  // it did.
  ASSERT_NE(visto, nullptr);
  EXPECT_EQ(interes, Decimal(20000));
}

TEST_F(FrmMoraTest, WithoutAnInstalmentTheUserTypesTheRateAndEnterComputes) {
  // Another debtor's credit is not this one's.
  EXPECT_EQ(llamar("123-1", 1000000, 30, {}, 900300400), Decimal(0));
  // "FV-99" has the shape of a credit and instalment, so it is looked up too; finding no row
  // leaves the document value as base and the rate at zero.
  const Decimal interes = llamar("FV-99", 1000000, 30, [](Form& m) {
    EXPECT_EQ(m.text("txtBase").value(), Decimal(1000000));
    EXPECT_EQ(m.text("txtTasa").value(), Decimal(0));
    hl::type(m, "txtTasa", "36");
    hl::press(m, vk::kReturn);
    EXPECT_EQ(m.text("txtinteres").value(), Decimal(30000));
    hl::type(m, "txtdias", "15");  // counts at the next Enter only
    EXPECT_EQ(m.text("txtinteres").value(), Decimal(30000));
    hl::focus(m, "txtTasa");
    hl::press(m, vk::kReturn);
  });
  // 1,000,000 at 36 percent for the 15 days typed gives 15,000, so the second Enter did read the
  // changed days.
  EXPECT_EQ(interes, Decimal(15000));
}

}  // namespace
}  // namespace teskal::treasury
