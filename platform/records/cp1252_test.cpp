/*
 * Checks that Spanish text with the euro sign and curly quotes survives the round trip, and that
 * bad UTF-8 is refused.
 */
#include "platform/records/cp1252.h"

#include <gtest/gtest.h>

namespace teskal::records {
namespace {

TEST(Cp1252, RoundTripOfTheSystemsTexts) {
  const std::string text = "Generación Año Ñandú € “comillas” ¬";
  EXPECT_EQ(decode1252(encode1252(text)), text);
  EXPECT_EQ(encode1252("日本"), "??");
  EXPECT_TRUE(isValidUtf8(text));
  EXPECT_FALSE(isValidUtf8("A\xF1o"));
  EXPECT_FALSE(isValidUtf8("\xC0\x80"));  // overlong
}

}  // namespace
}  // namespace teskal::records
