/*
 * Checks the tax id check digit against sums worked out by hand and against a list of known
 * numbers, both through one helper that puts the number into a 15-digit field.
 */
#include "common/validacion/calcular_dv.h"

#include <gtest/gtest.h>

#include <cstdint>

using teskal::records::Digits;

namespace {

int checkDigit(std::uint64_t number) {
  Digits<15> nit;
  nit = number;
  Digits<1> dv;
  CALCULAR_DV(nit, dv);
  return static_cast<int>(dv.value());
}

// For 123456789 the weighted sum is 665, which leaves 5 after division by 11, and 11 - 5 gives 6.
// Remainders 0 and 1 are kept as they are, since subtracting them would give 11 or 10, which do
// not fit one digit.
TEST(CALCULAR_DV, FollowsTheModulusElevenRule) {
  struct Case {
    std::uint64_t nit;
    int dv;
  } cases[] = {
      {0, 0},                // nothing weighed
      {1, 8},                // sum 3
      {10, 4},               // sum 7
      {4, 1},                // remainder 1 is the digit itself
      {15, 0},               // remainder 0
      {7, 1},                // remainder 10 gives 11 - 10
      {123456789, 6},        // sum 665
      {999999999999999, 2},  // all fifteen weights, sum 4761
  };
  for (const auto& c : cases) EXPECT_EQ(checkDigit(c.nit), c.dv) << c.nit;
}

TEST(CALCULAR_DV, MatchesRealTaxIds) {
  struct Case {
    std::uint64_t nit;
    int dv;
  } cases[] = {
      {800197268, 4},  // tax authority
      {860034313, 7}, {899999068, 1}, {890900608, 9}, {860002964, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(checkDigit(c.nit), c.dv) << c.nit;
}

}  // namespace
