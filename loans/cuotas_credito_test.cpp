// The credits' instalment schedule as the loan form calls it, from an
// ordinary user's session: the pinned figures of the effective annual rate,
// the rate cut to three decimals, counts from 1 to 9999, cents, month ends
// and the half-peso boundaries, and the sums every schedule keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loans/creditos_fixture.h"

namespace teskal::loans {
namespace {

// One row of the procedure's result. The balance before the instalment is si and the balance after
// it sf; cap and inte split the instalment, and the three acum fields run from the first row up to
// this one. The date stays text, so the tests compare its exact form too.
struct FilaCuota {
  long long num, cuota;
  std::string fec;
  long long si, cap, inte, sf, acumcap, acumint, acumval;
};

// Adds the procedure call and the common checks to the credits' session. The tests pass their own
// figures and read none of the seeded credits.
class CuotasCreditoTest : public CreditosTest {
 protected:
  std::vector<FilaCuota> calcular(const std::string& valor, const std::string& cuotas,
                                  const std::string& tasa, const std::string& fecha) {
    // Opened from the session's connection text and not through root(), so the call runs with the
    // ordinary user's rights.
    data::Connection c(conexionAdo().texto.trimmed());
    // The same text the form sends: bare numbers and the quoted date.
    data::Recordset rs(c, "CALL sp_calcula_cuotascredito(" + valor + "," + cuotas + "," + tasa +
                              ",'" + fecha + "')");
    std::vector<FilaCuota> filas;
    // Rows keep the order in which the procedure returns them; nothing sorts them here, so the
    // numbering check in revisar proves the order as well.
    for (; !rs.eof(); rs.moveNext())
      filas.push_back({rs["tmp_num"].int64(), rs["tmp_cuota"].int64(), rs["tmp_fec"].str(),
                       rs["tmp_si"].int64(), rs["tmp_cap"].int64(), rs["tmp_int"].int64(),
                       rs["tmp_sf"].int64(), rs["tmp_acumcap"].int64(), rs["tmp_acumint"].int64(),
                       rs["tmp_acumval"].int64()});
    return filas;
  }
  // What every schedule keeps: numbered rows, value = capital + interest,
  // balances that follow, running sums, capital summing to the amount.
  static void revisar(const std::vector<FilaCuota>& f, long long p, std::size_t n) {
    // A fatal assertion needs a void function and leaves only this one: with a wrong count the
    // loop is skipped and the calling test goes on.
    ASSERT_EQ(f.size(), n);
    // The expected balance starts at the amount and then follows each row's sf. For 3 pesos in 2
    // without interest: 3 less 2 leaves 1, and 1 less 1 leaves 0.
    long long cap = 0, inte = 0, saldo = p;
    for (std::size_t k = 0; k < f.size(); ++k) {
      SCOPED_TRACE("cuota " + std::to_string(k + 1));
      EXPECT_EQ(f[k].num, static_cast<long long>(k + 1));
      EXPECT_EQ(f[k].cuota, f[k].cap + f[k].inte);
      EXPECT_EQ(f[k].si, saldo);
      EXPECT_EQ(f[k].sf, f[k].si - f[k].cap);
      EXPECT_GE(f[k].sf, 0);
      cap += f[k].cap;
      inte += f[k].inte;
      saldo = f[k].sf;
      EXPECT_EQ(f[k].acumcap, cap);
      EXPECT_EQ(f[k].acumint, inte);
      EXPECT_EQ(f[k].acumval, cap + inte);
    }
    // Holds only if the last instalment takes up what rounding left over in the earlier ones.
    EXPECT_EQ(cap, p);
    EXPECT_EQ(saldo, 0);
  }
  // The last running sum is the total, which revisar compares with its own addition. An empty
  // schedule has no last row to read, hence the 0.
  static long long intereses(const std::vector<FilaCuota>& f) {
    return f.empty() ? 0 : f.back().acumint;
  }
};

TEST_F(CuotasCreditoTest, TheEffectiveAnnualRateGivesThePinnedSchedule) {
  // The padding blanks are plain white space between the arguments of the CALL.
  auto f = calcular("          10000000", "   12", " 24.000", "2024/03/15");
  revisar(f, 10000000, 12);
  // The monthly rate is the twelfth root of 1.24 less one, about 1.80876%; a plain 24 / 12 = 2%
  // would give 200000 here.
  EXPECT_EQ(f[0].inte, 180876);
  EXPECT_EQ(f[0].cap, 753649);
  EXPECT_EQ(f[0].sf, 9246351);
  for (int k = 0; k < 11; ++k) EXPECT_EQ(f[k].cuota, 934525) << k + 1;
  // Two pesos above the others: the balance left, 917924, plus its interest, 16603.
  EXPECT_EQ(f[11].cuota, 934527);
  EXPECT_EQ(f[11].cap, 917924);
  EXPECT_EQ(f[11].inte, 16603);
  EXPECT_EQ(intereses(f), 1214302);
  EXPECT_EQ(f[0].fec, "2024/04/15");
  EXPECT_EQ(f[11].fec, "2025/03/15");

  auto sinInteres = calcular("10000000", "12", "0.000", "2024/03/15");
  revisar(sinInteres, 10000000, 12);
  for (int k = 0; k < 11; ++k) EXPECT_EQ(sinInteres[k].cuota, 833333);
  // Eleven instalments of 833333 make 9166663, so the last one takes the remaining 833337.
  EXPECT_EQ(sinInteres[11].cuota, 833337);
  EXPECT_EQ(intereses(sinInteres), 0);

  auto una = calcular("1000000", "1", "24.000", "2024/03/15");
  revisar(una, 1000000, 1);
  EXPECT_EQ(una[0].cuota, 1018088);
  EXPECT_EQ(una[0].inte, 18088);
}

TEST_F(CuotasCreditoTest, TheRateIsCutToThreeDecimalsAndTheAmountToItsWholePart) {
  const auto base = calcular("5000000", "24", "21.123", "2024/03/15");
  // Rounded instead of cut, this rate would be 21.124, which the last check of the test shows to
  // give another interest.
  const auto cuarta = calcular("5000000", "24", "21.1239", "2024/03/15");
  const auto centavos = calcular("5000000.99", "24", "21.123", "2024/03/15");
  revisar(base, 5000000, 24);
  revisar(cuarta, 5000000, 24);
  revisar(centavos, 5000000, 24);
  for (std::size_t k = 0; k < base.size(); ++k) {
    EXPECT_EQ(cuarta[k].cuota, base[k].cuota) << k + 1;
    EXPECT_EQ(centavos[k].cuota, base[k].cuota) << k + 1;
    EXPECT_EQ(centavos[k].inte, base[k].inte) << k + 1;
  }
  // Without this check, the equal schedules above could also mean that the third decimal is
  // ignored.
  EXPECT_NE(calcular("5000000", "24", "21.124", "2024/03/15")[0].inte, base[0].inte);
}

TEST_F(CuotasCreditoTest, EveryCountUpToTheRefinancingsLimitKeepsItsSums) {
  struct Caso {
    const char* valor;
    int cuotas;
    const char* tasa;
  };
  // With 7 pesos in 12 instalments, or 1 in 3, not every row can carry a whole peso of capital,
  // yet revisar still wants all the rows and exact sums. The largest amount has 14 digits.
  const Caso casos[] = {{"1000000", 1, "0.000"},    {"150000000", 360, "18.500"},
                        {"987654321", 999, "26.5"}, {"99999999999999", 9999, "24.000"},
                        {"7", 12, "24.000"},        {"1", 3, "0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.valor) + " en " + std::to_string(c.cuotas));
    revisar(calcular(c.valor, std::to_string(c.cuotas), c.tasa, "2024/03/15"), std::stoll(c.valor),
            static_cast<std::size_t>(c.cuotas));
  }
}

TEST_F(CuotasCreditoTest, DueDatesKeepTheBaseDayOrTheMonthsLastOne) {
  // A short month must not pull down the later ones: after February 29 the date returns to March
  // 31, so each is counted from the base date and not from the previous due date.
  const auto enero = calcular("1200000", "14", "24.000", "2024/01/31");
  const std::vector<std::string> esperadas = {
      "2024/02/29", "2024/03/31", "2024/04/30", "2024/05/31", "2024/06/30",
      "2024/07/31", "2024/08/31", "2024/09/30", "2024/10/31", "2024/11/30",
      "2024/12/31", "2025/01/31", "2025/02/28", "2025/03/31"};
  ASSERT_EQ(enero.size(), esperadas.size());
  for (std::size_t k = 0; k < esperadas.size(); ++k) EXPECT_EQ(enero[k].fec, esperadas[k]);
  const auto bisiesto = calcular("1200000", "13", "24.000", "2024/02/29");
  ASSERT_EQ(bisiesto.size(), 13u);
  EXPECT_EQ(bisiesto[0].fec, "2024/03/29");
  // 2025 has no February 29, so the twelfth date falls on the 28th and the thirteenth is back on
  // the 29th.
  EXPECT_EQ(bisiesto[11].fec, "2025/02/28");
  EXPECT_EQ(bisiesto[12].fec, "2025/03/29");
}

TEST_F(CuotasCreditoTest, HalfPesosRoundAwayFromZero) {
  // 3 in 2 at no interest: 1.5 rounds to 2, the last takes 1.
  const auto mitad = calcular("3", "2", "0", "2024/03/15");
  revisar(mitad, 3, 2);
  EXPECT_EQ(mitad[0].cuota, 2);
  EXPECT_EQ(mitad[1].cuota, 1);
  // 5 in 2: 2.5 rounds to 3 (half to even would give 2).
  const auto cinco = calcular("5", "2", "0", "2024/03/15");
  EXPECT_EQ(cinco[0].cuota, 3);
  EXPECT_EQ(cinco[1].cuota, 2);
  // 2 in 4: the rounded-up instalment never takes the balance below zero.
  revisar(calcular("2", "4", "0", "2024/03/15"), 2, 4);
  // 1,000,000 at 24%: 18,087.58 of interest a month rounds up; 1,000 gives
  // 18.0876, up to 18.
  EXPECT_EQ(calcular("1000", "1", "24", "2024/03/15")[0].inte, 18);
}

// Zero amount, zero instalments, a negative rate and a month 13 each give an empty result and no
// database error, which would end the test. A rate of zero is valid and does give a schedule.
TEST_F(CuotasCreditoTest, NothingToScheduleGivesNoRows) {
  EXPECT_TRUE(calcular("0", "12", "24", "2024/03/15").empty());
  EXPECT_TRUE(calcular("1000000", "0", "24", "2024/03/15").empty());
  EXPECT_TRUE(calcular("1000000", "12", "-1", "2024/03/15").empty());
  EXPECT_TRUE(calcular("1000000", "12", "24", "2024/13/01").empty());
}

}  // namespace
}  // namespace teskal::loans
