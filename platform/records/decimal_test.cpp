/*
 * Checks Decimal arithmetic, printing, rounding, cutting and the errors thrown. Most values enter
 * as text through D, and the larger tests walk tables that pair inputs and a scale with the
 * expected result. Results are compared as numbers, except where printing is under test and the
 * text itself must match. The tests share no state, so their order does not matter.
 */
#include "platform/records/decimal.h"

#include <gtest/gtest.h>

namespace teskal {
namespace {

// Throws on malformed text, so a mistyped operand stops the test instead of passing as another
// number.
Decimal D(const char* text) { return Decimal::fromString(text); }

TEST(Decimal, ParsesAndPrints) {
  struct Case {
    const char* text;
    const char* shortest;
    int decimals;
    const char* fixed;
  };
  // Both printed forms start from the parsed value, already held to six decimals; asking for 8
  // only adds zeros. The 64-bit edge is 9223372036854.775807 because its count of millionths,
  // 9223372036854775807, is the largest signed 64-bit integer.
  const Case cases[] = {
      {"1234.56", "1234.56", 2, "1234.56"},
      {"-0.5", "-0.5", 2, "-0.50"},
      {"  42  ", "42", 0, "42"},
      {"+7", "7", 3, "7.000"},
      {".25", "0.25", 4, "0.2500"},
      {"5.", "5", 1, "5.0"},
      {"0.0000005", "0.000001", 6, "0.000001"},  // 7th decimal rounds half away
      {"-0.0000005", "-0.000001", 6, "-0.000001"},
      {"0.0000004", "0", 2, "0.00"},
      {"-0.004", "-0.004", 2, "0.00"},   // no "-0.00"
      {"-0.005", "-0.005", 2, "-0.01"},  // half away from zero
      {"2.345", "2.345", 2, "2.35"},
      {"-2.345", "-2.345", 2, "-2.35"},
      {"2.3449", "2.3449", 2, "2.34"},
      {"0.5", "0.5", 0, "1"},
      {"1.5", "1.5", 8, "1.50000000"},
      {"000123.4500", "123.45", 2, "123.45"},
      {"-120", "-120", 0, "-120"},
      {"100.0100", "100.01", 1, "100.0"},
      // Either side of the figures that fit in 64 bits.
      {"9223372036854.775807", "9223372036854.775807", 2, "9223372036854.78"},
      {"-9223372036854.775807", "-9223372036854.775807", 0, "-9223372036855"},
      {"-9223372036854.775808", "-9223372036854.775808", 3, "-9223372036854.776"},
      {"9223372036854.775808", "9223372036854.775808", 6, "9223372036854.775808"},
      {"999999999999999999999999999999.999999", "999999999999999999999999999999.999999", 6,
       "999999999999999999999999999999.999999"},
  };
  for (const auto& c : cases) {
    auto d = Decimal::parse(c.text);
    // A fatal check, because the next lines dereference d.
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(d->toString(), c.shortest) << c.text;
    EXPECT_EQ(d->toString(c.decimals), c.fixed) << c.text;
  }
}

TEST(Decimal, RefusesWhatIsNotANumber) {
  // Blanks may stand around a number but not after its sign, and digits must be ASCII. The last
  // text has 31 digits: its millionths, about 1.2e36, would fit in 128 bits, so parse holds a
  // tighter limit than the storage.
  for (const char* text : {"", "   ", "-", ".", "1,234.56", "1.2.3", "12a", "1e5", "- 5", "0x10",
                           "١٢", "1234567890123456789012345678901"}) {
    EXPECT_FALSE(Decimal::parse(text)) << text;
  }
  EXPECT_THROW(Decimal::fromString("1,5"), std::invalid_argument);
}

TEST(Decimal, AddsAndSubtractsExactly) {
  EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
  EXPECT_EQ(D("1000000.01") - D("0.02"), D("999999.99"));
  Decimal total;
  // Each step adds 10,000 millionths, so 1000 steps give exactly 10,000,000, which is 10; a binary
  // double would drift.
  for (int i = 0; i < 1000; ++i) total += D("0.01");
  EXPECT_EQ(total, Decimal(10));
  EXPECT_EQ(-D("3.5"), D("-3.5"));
  EXPECT_EQ(D("-3.5").abs(), D("3.5"));
}

TEST(Decimal, MultipliesAndDividesWithOneRounding) {
  struct Case {
    const char* a;
    char op;
    const char* b;
    int scale;
    const char* result;
  };
  // The row 0.004999 / 1 catches double rounding: going through 0.005 would give 0.01, while a
  // single rounding to 2 decimals gives 0.
  const Case cases[] = {
      {"1234.56", '*', "0.19", 2, "234.57"},  // 234.5664
      {"100", '*', "0.125", 2, "12.5"},
      {"0.05", '*', "0.1", 2, "0.01"},  // 0.005 -> half away
      {"-0.05", '*', "0.1", 2, "-0.01"},
      {"2.5", '*', "2.5", 0, "6"},
      {"123456789012.34", '*', "1.5", 2, "185185183518.51"},
      {"10", '/', "3", 2, "3.33"},
      {"20", '/', "3", 2, "6.67"},
      {"-20", '/', "3", 2, "-6.67"},
      {"20", '/', "-3", 4, "-6.6667"},
      {"1", '/', "8", 2, "0.13"},  // 0.125
      {"1", '/', "3", 6, "0.333333"},
      {"0.004999", '/', "1", 2, "0"},
  };
  for (const auto& c : cases) {
    Decimal a = D(c.a), b = D(c.b);
    Decimal r = c.op == '*' ? a.mul(b, c.scale) : a.div(b, c.scale);
    EXPECT_EQ(r, D(c.result)) << c.a << c.op << c.b;
  }
  EXPECT_THROW(D("1").div(Decimal(0), 2), std::domain_error);
  // Scale 7 is past kScale and is refused, not lowered to 6.
  EXPECT_THROW(D("1").mul(D("1"), 7), std::invalid_argument);
}

// The exact product or quotient with the digits past the scale dropped, never
// rounded first (where mul/div would round up, the cut keeps the lower unit).
TEST(Decimal, MultipliesAndDividesCuttingTowardZero) {
  struct Case {
    const char* a;
    char op;
    const char* b;
    int scale;
    const char* result;
  };
  // Negative rows tell cutting from flooring: -234.5664 must become -234.56, not -234.57.
  const Case cases[] = {
      {"0.9999", '*', "0.0001", 4, "0"},         // 0.00009999
      {"0.9999", '*', "0.0001", 6, "0.000099"},  // the 7th and 8th digits go
      {"-0.9999", '*', "0.0001", 4, "0"},        // toward zero, not down
      {"1234.56", '*', "0.19", 2, "234.56"},     // 234.5664
      {"-1234.56", '*', "0.19", 2, "-234.56"},
      {"100000", '/', "100000.01", 2, "0.99"},  // 0.9999999000...
      {"0.1", '/', "10.0001", 2, "0"},          // 0.0099999...
      {"20", '/', "3", 2, "6.66"},
      {"-20", '/', "3", 4, "-6.6666"},
      {"20", '/', "-3", 0, "-6"},
      {"1", '/', "3", 6, "0.333333"},
      {"10", '/', "4", 2, "2.5"},       // exact: nothing to cut
      {"1001", '/', "201", 4, "4.98"},  // 4.9800995...
      {"-1.0001", '/', "0.9999", 2, "-1"},
      {"3.3333", '/', "-1.5", 2, "-2.22"},
      {"1.0001", '*', "0.9999", 2, "0.99"},  // 0.99999999
      {"3.3333", '*', "-1.5", 2, "-4.99"},   // -4.99995
  };
  for (const auto& c : cases) {
    Decimal a = D(c.a), b = D(c.b);
    Decimal r = c.op == '*' ? a.mulTruncate(b, c.scale) : a.divTruncate(b, c.scale);
    EXPECT_EQ(r, D(c.result)) << c.a << c.op << c.b;
  }
  EXPECT_THROW(D("1").divTruncate(Decimal(0), 2), std::domain_error);
  EXPECT_THROW(D("1").mulTruncate(D("1"), 7), std::invalid_argument);
  // Each operand fits, but the product 1e34 is 1e40 millionths, beyond the signed 128-bit limit of
  // about 1.7e38.
  const Decimal big = D("100000000000000000");
  EXPECT_THROW(big.mulTruncate(big, 2), std::overflow_error);
}

TEST(Decimal, RoundsTruncatesAndConverts) {
  // 2.675 is a true tie here; the nearest binary double lies just below it and would round to
  // 2.67.
  EXPECT_EQ(D("2.675").round(2), D("2.68"));
  EXPECT_EQ(D("-2.675").round(2), D("-2.68"));
  EXPECT_EQ(D("2.679").truncate(2), D("2.67"));
  EXPECT_EQ(D("-2.679").truncate(0), Decimal(-2));
  EXPECT_EQ(D("-2.9").toInt64(), -2);
  EXPECT_EQ(Decimal(INT64_MAX).toInt64(), INT64_MAX);
  EXPECT_EQ(Decimal::fromScaled(123456, 2), D("1234.56"));
  EXPECT_EQ(Decimal::fromScaled(-5, 4), D("-0.0005"));
  // The sum is still a valid Decimal; only the conversion to 64 bits fails.
  EXPECT_THROW((Decimal(INT64_MAX) + Decimal(1)).toInt64(), std::overflow_error);
}

TEST(Decimal, ComparesByValue) {
  // Both are stored as 1,500,000 millionths, so trailing zeros leave no trace.
  EXPECT_EQ(D("1.50"), D("1.5"));
  EXPECT_LT(D("-2"), D("-1.999999"));
  EXPECT_GT(D("0.000001"), Decimal(0));
  EXPECT_TRUE(D("0.000").isZero());
  EXPECT_TRUE(D("-0.1").isNegative());
}

TEST(Decimal, OverflowIsReportedNotWrapped) {
  Decimal big = D("999999999999999999999999999999");
  EXPECT_THROW(big.mul(big, 2), std::overflow_error);
  Decimal sum = big;
  // Brings sum to 101 times big, about 1.01e38 millionths against a limit near 1.7e38, so the
  // first doubling below must already throw.
  for (int i = 0; i < 100; ++i) sum = sum + big;  // still inside 128 bits
  EXPECT_THROW(
      {
        for (int i = 0; i < 30; ++i) sum = sum + sum;
      },
      std::overflow_error);
}

}  // namespace
}  // namespace teskal
