/*
 * Checks CALCVEN through the fixture's database and CALCUOTA as plain arithmetic. Both run tables
 * of cases whose expected values are literal strings. The outputs hold a non-zero value before the
 * call, so a result left untouched can't pass for one that was cleared.
 */
#include "common/documento/vencimiento_cuota.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_database.h"

using teskal::Decimal;
using teskal::records::Digits;
using teskal::records::Num;
using teskal::records::Text;

namespace {

class CALCVENTest : public teskal::testing::DatabaseTest {};

TEST_F(CALCVENTest, MovesTheDateByCalendarDays) {
  const struct {
    const char* fecha;
    const char* dias;
    const char* vence;
  } casos[] = {
      {"20240131", "0030", "20240301"}, {"20230131", "0030", "20230302"},
      {"20241215", "0000", "20241215"}, {"20241215", "0030", "20250114"},
      {"20241215", "0365", "20251215"}, {"20240230", "0001", "00000000"},  // no such date
      {"00000000", "0010", "00000000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.fecha) + " + " + c.dias);
    Digits<8> fecha, vence;
    fecha = c.fecha;
    vence = 19991231;
    EXPECT_FALSE(CALCVEN(Text<200>(connectionText()), fecha, Text<4>(c.dias), vence));
    EXPECT_EQ(vence.str(), c.vence);
  }
}

TEST_F(CALCVENTest, AFailureGivesNoDateAndIsHandedBack) {
  std::string mala = connectionText();
  // The text still reads as a connection string but names another database. Without "DATABASE=" in
  // the fixture's text, find gives npos and replace throws std::out_of_range.
  mala.replace(mala.find("DATABASE="), 9, "DATABASE=no_existe_");
  Digits<8> fecha, vence;
  fecha = 20240131;
  vence = 19991231;
  const auto error = CALCVEN(Text<200>(mala), fecha, Text<4>("0030"), vence);
  ASSERT_TRUE(error);
  // Searching backwards from position 0 can match only at the start, so 0 means the message begins
  // with this prefix.
  EXPECT_EQ(teskal::data::errorMessage("CALCVEN", *error).rfind("Se generó error en el Método", 0),
            0u);
  EXPECT_EQ(vence.str(), "00000000");
}

// The instalment comes back in cents: 4727 is shown as "47.27".
std::string cuota(unsigned long long monto, unsigned cuotas, const char* tasa) {
  Digits<14> m, c;
  m = monto;
  Digits<4> n;
  n = cuotas;
  Num<6, 2> t;
  t = Decimal::fromString(tasa);
  c = 12345;
  CALCUOTA(m, n, t, c);
  return teskal::common::impliedValue(c, 2).toString(2);
}

// At 9999.99 the monthly rate is 8.333325 and the power is so large that the quotient is the rate
// itself: 1000000 * 8.333325 = 8333325.00.
TEST(CALCUOTA, CutsEveryStepAndNeverRounds) {
  const struct {
    unsigned long long monto;
    unsigned cuotas;
    const char* tasa;
    const char* cuota;
  } casos[] = {
      {500, 12, "24.00", "47.27"},  // exactly 47.2797...
      {500, 36, "18.50", "18.20"},
      {100, 1, "12.00", "101.00"},
      {100, 12, "0.00", "8.33"},
      {100, 3, "0.00", "33.33"},
      {100, 12, "-5.00", "8.33"},  // a negative rate counts as zero
      {5000000, 24, "1.50", "211604.13"},
      {1000000, 9999, "0.01", "104.23"},         // a long exact power
      {1000000, 9999, "9999.99", "8333325.00"},  // a power far past 10000
      {100, 0, "24.00", "0.00"},                 // no instalments
      {100, 0, "0.00", "0.00"},
      {99999999999999, 360, "24.00", "0.00"},  // more than 12 integer digits
  };
  for (const auto& c : casos)
    EXPECT_EQ(cuota(c.monto, c.cuotas, c.tasa), c.cuota)
        << c.monto << " en " << c.cuotas << " al " << c.tasa;
}

}  // namespace
