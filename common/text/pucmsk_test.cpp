/*
 * Runs the account mask over a table of codes and descriptors, checking the shown text and the
 * reported length separately because they can differ: 9+9+9 reports 27 while only 20 characters
 * exist to show.
 */
#include "common/text/pucmsk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using teskal::records::Digits;
using teskal::records::Text;

TEST(Pucmsk, KeepsTheLevelsTheDescriptorCounts) {
  const struct {
    const char* cuenta;
    const char* descriptor;
    const char* mostrada;
    unsigned largo;
  } casos[] = {
      {"11050500000000000000", "11220000000000000000", "110505", 6},
      {"11050500000000000000", "0122", "", 0},                      // first level 0: nothing
      {"11050500000000000000", " 122", "", 0},                      // a blank ends it too
      {"11050501000000000000", "11200300000000000000", "1105", 4},  // after the first 0, ignored
      {"ABCDEFGHIJKLMNOPQRST", "11111111111111111111", "ABCDEFGHIJKLMNOPQRST", 20},
      {"ABCDEFGHIJKLMNOPQRST", "99900000000000000000", "ABCDEFGHIJKLMNOPQRST", 27},
      // 12 nines: 108, kept in two digits as 8.
      {"ABCDEFGHIJKLMNOPQRST", "999999999999", "ABCDEFGH", 8},
  };
  for (const auto& c : casos) {
    // Old content, so a case expecting an empty result fails if the field is not cleared first.
    Text<20> mostrada("basura");
    Digits<3> largo;
    PUCMSK(Text<20>(c.cuenta), Text<20>(c.descriptor), mostrada, largo);
    EXPECT_EQ(mostrada.trimmed(), c.mostrada) << c.descriptor;
    // The trimmed comparison above hides the blanks, so the full width is checked on its own.
    EXPECT_EQ(mostrada.str().size(), 20u);
    EXPECT_EQ(largo.value(), c.largo) << c.descriptor;
  }
}

}  // namespace
