/*
 * Checks edited pictures from three sides: exact text for chosen rows, width and character set for
 * a long list of pictures, and errors for malformed ones. Numeric rows go through
 * Decimal::fromString, so the decimals in a row are parsed from text and not from a binary double.
 * The shape that describeMask reports is also held against what formatMask returns, since the two
 * must agree on width.
 */
#include "platform/records/mask.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/records/utf8.h"

namespace teskal::records {
namespace {

// One row: a picture, the input as text, and the exact result, blanks included. The numeric test
// parses value into a Decimal, while the text test passes it on as it is.
struct Case {
  const char* mask;
  const char* value;
  const char* shown;
};

TEST(FormatMask, EditsNumbersAsThePicturesOfTheFormsDo) {
  // Each result has as many characters as its picture. With "-----,---,---,--9.99" and -0.5, the 9
  // forces the zero before the point, the thirteen symbols and three commas to its left are
  // suppressed, and the minus takes the last of those places: 15 blanks, then "-0.50". Where a row
  // gives 3.141593 for 3.1415926, the rounding happened in fromString; formatMask itself only
  // drops decimals.
  const Case cases[] = {
      // Zero suppression; commas inside the suppressed zone are blanks.
      {"ZZZ,ZZZ,ZZZ,ZZ9", "1234567", "      1,234,567"},
      {"ZZZ,ZZZ,ZZZ,ZZ9", "0", "              0"},
      {"ZZZ,ZZZ,ZZZ,ZZ9", "999999999999", "999,999,999,999"},
      {"ZZZ,ZZZ,ZZZ,ZZ9", "-42", "             42"},      // no sign place: the sign is lost
      {"ZZZ,ZZZ,ZZZ,ZZ9", "1234.99", "          1,234"},  // decimals dropped, not rounded
      {"ZZZ,ZZZ,ZZZ,ZZZ", "0", "               "},        // no 9: zero is all blanks
      {"ZZZ,ZZZ,ZZZ,ZZZ", "1000", "          1,000"},
      {"zzz,zzz,zzz,zz9.99", "1234.5", "          1,234.50"},
      {"zzz,zzz,zzz,zz9.99", "0.07", "              0.07"},
      {"ZZZ,ZZZ,ZZ9.9999", "12.5", "         12.5000"},
      {"ZZZ,ZZZ,ZZ9.9999", "0.00005", "          0.0000"},
      {"zZ9.99", "5.5", "  5.50"},
      {"ZZ9.999", "-1.2345", "  1.234"},
      {"zzzzzzzz9.999999", "3.1415926", "        3.141593"},        // 6 decimals held, as parsed
      {"ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ", "1234567", "           1,234,567"},  // a tax id edited
      {"ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ", "5", "                   5"},
      {"ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ", "0", "                    "},
      {"ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ", "12345678901234", "  12,345,678,901,234"},
      {"Z(11)9", "1", "           1"},
      {"Z(11)9", "123456789012", "123456789012"},
      {"Z(5),ZZZ,ZZZ,ZZ9", "1234567", "        1,234,567"},
      {"z(11)", "0", "           "},
      {"z(11)", "25", "         25"},
      // Digits always shown; too large keeps the low-order digits.
      {"9(14)", "900123456", "00000900123456"},
      {"9(14)", "-5", "00000000000005"},
      {"99", "7", "07"},
      {"99", "123", "23"},
      {"9(11)", "123456789012", "23456789012"},
      {"99.99", "3.14159", "03.14"},
      {"9999/99/99", "20240131", "2024/01/31"},
      // Floating currency sign: just left of the first significant digit.
      {"$$$,$$$,$$$,$$9.99", "1234567.8", "     $1,234,567.80"},
      {"$$$,$$$,$$$,$$9.99", "0", "             $0.00"},
      {"$$$,$$$,$$$,$$9.99", "123", "           $123.00"},
      {"$$$,$$$,$$$,$$9.99", "-123", "           $123.00"},
      {"$$$,$$$,$$$,$$9.99", "99999999999.99", "$99,999,999,999.99"},
      {"$$$,$$$,$$$,$$9.99", "123456789012.34", "$23,456,789,012.34"},
      {"$$$,$$$,$$$,$$9", "1000", "         $1,000"},
      {"$$$,$$9.99", "1234.5", " $1,234.50"},
      {"$$,$$9", "123", "  $123"},  // the sign takes the place of the blanked comma
      {"$$$$", "0", "    "},
      {"$$$.99", "0.5", "  $.50"},
      {"$ZZ9", "5", "$  5"},  // a single $ stands where it is
      // Floating minus: shown only for negatives, blank otherwise.
      {"-----,---,---,--9.99", "-1234.56", "           -1,234.56"},
      {"-----,---,---,--9.99", "1234.56", "            1,234.56"},
      {"-----,---,---,--9.99", "-0.5", "               -0.50"},
      {"-----,---,---,--9.99", "-0.001", "                0.00"},  // no negative zero
      {"-----,---,---,--9.99", "-999999999999.99", " -999,999,999,999.99"},
      {"-----,---,---,--9.99", "-9999999999999.99", "-9999,999,999,999.99"},
      {"---,---,---,--9", "-7", "             -7"},
      {"--,---,---,---,--9.99", "-1000000", "        -1,000,000.00"},
      {"ZZ9-", "-5", "  5-"},  // a trailing sign position
      {"ZZ9-", "5", "  5 "},
      {"+ZZ9", "5", "+  5"},
      {"+ZZ9", "-5", "-  5"},
  };
  for (const auto& c : cases) {
    // The row's picture and value are printed because every row fails at this same line.
    EXPECT_EQ(formatMask(Decimal::fromString(c.value), c.mask), c.shown)
        << "mask " << c.mask << " value " << c.value;
  }
}

// Inserted symbols use up no character of the text. For "XX/XX,XX" and "abcde", ab and cd fill the
// first two pairs, e starts the third and a blank ends it, giving "ab/cd,e ". The accented rows
// must come out with the same layout, though their characters take two bytes.
TEST(FormatMask, TextPicturesCutOrBlankFillByCharacters) {
  const Case cases[] = {
      {"x(5)", "ABCDEFG", "ABCDE"},
      {"X(5)", "ñu", "ñu   "},
      {"x(20)", "", "                    "},
      {"XXBXX", "abcd", "ab cd"},
      {"XXBXX", "añcd", "añ cd"},
      {"XX/XX,XX", "abcde", "ab/cd,e "},
      {"XX/XX,XX", "ábcde", "áb/cd,e "},
      {"x(3)", "ab", "ab "},
      {"x(3)", "áé", "áé "},
  };
  for (const auto& c : cases) EXPECT_EQ(formatMask(c.value, c.mask), c.shown) << c.mask;
  // A number in an X picture is written as plain text and then blank-filled. The minus and the
  // point therefore appear although the picture has no place for them.
  EXPECT_EQ(formatMask(Decimal::fromString("-12.5"), "X(6)"), "-12.5 ");
}

// Compares no exact text, only two properties that must hold for each pairing of picture and
// value.
TEST(FormatMask, ResultIsAsWideAsThePictureForEveryMaskOfTheForms) {
  const char* masks[] = {
      "-----,---,---,--9.99",
      "ZZZ,ZZZ,ZZZ,ZZ9",
      "ZZZ,ZZ9",
      "9(14)",
      "ZZZZZ,ZZZ,ZZZ,ZZ9",
      "$$$,$$$,$$$,$$9",
      "zzz,zzz,zzz,zz9.99",
      "$$$,$$$,$$$,$$9.99",
      "ZZZZZZZZZZZ9",
      "9(11)",
      "zz,zzz,zzz,zzz,zz9.99",
      "$$,$$$,$$$,$$$,$$9.99",
      "ZZ9",
      "ZZZ,ZZZ,ZZZ,ZZ9.999",
      "ZZ9.999",
      "zzzzz,zzz,zzz,zz9",
      "zz9",
      "zz,zzz,zzz,zzz",
      "ZZ,ZZZ,ZZZ,ZZZ,ZZ9",
      "$$$,$$$,$$9.99",
      "ZZ9.99",
      "---,---,---,--9.99",
      "---,---,---,---,--9.99",
      "z,zzz,zzz,zz9.9999",
      "$$$,$$$,$$9",
      "zz9.9999",
      "ZZZZZZZZZZZZZ9",
      "ZZZ,ZZZ,ZZZ,ZZZ",
      "ZZZ,ZZZ,ZZ9",
      "Z(11)9",
      "---,---,---,--9",
      "zzz,zzz,zzz,zz9.999",
      "Z(5),ZZZ,ZZZ,ZZ9",
      "zzz,zzz,zzz,zz9.9999",
      "ZZZ,ZZZ,ZZ9.9999",
      "zzzzzzzzzzzzz9",
      "zzzzzzzzzzzz",
      "ZZZZZZZZZZ9",
      "ZZZZZZZZZ9",
      "ZZZZZZZZ",
      "ZZZZZ",
      "ZZZZ9",
      "ZZ,ZZZ,ZZZ,ZZ9",
      "ZZ,ZZ9.9999",
      "Z,ZZZ,ZZZ,ZZ9.99",
      "--,---,---,---,--9.99",
      "zzzzzzzz9.999999",
      "zzz,zzz,zzz,zz9",
      "zzz,zzz,zz9.99",
      "ZZZZZZZZZZZZZZ9",
      "ZZZ,ZZZ,ZZZ,ZZ9.99",
      "Z,ZZZ,ZZZ,ZZ9",
      "zzzzzzzzzzzzzz",
      "zzzzzzzzzz9",
      "zzzzz,zzz,zzz,zz9.99",
      "zzz,zzz,zzz,zzz,zzz",
      "zzz,zzz,zzz,zzz,zz9",
      "zz,zzz,zzz,zzz,zz9",
      "ZZZZZZZZZZ",
      "ZZZZZZZZ9.99",
      "ZZZZ",
      "---,---,--9.99",
      "zzzzzzzzzzz9",
      "zzz9",
      "zzz,zzz,zz9.9999",
      "ZZZZZZZZ9",
      "ZZZZZZZ9.9999",
      "ZZZZZZZ",
      "ZZZZ,ZZZ,ZZ9.99",
      "ZZZ9",
      "ZZ,ZZZ,ZZZ,ZZZ,ZZ9.99",
      "ZZ,ZZ9",
      "$,$$$,$$$,$$$,$$9.99",
      "$$,$$$,$$$,$$9.99",
      "$$$$,$$$,$$$,$$9",
      "$$$$$,$$$,$$$,$$9.99",
      "$$$$$$,$$$,$$$,$$9.99",
      "zzzzzzzzzzzzzzz9",
      "zzz,zzz,zzz,zzz",
      "zzz,zzz,zz9",
      "zz9.99",
      "z(11)",
      "ZZZZZZZZZZZZZZZZZ9",
      "ZZZZZZZZZZZZZZ",
      "ZZZZZZZZZZZZ",
      "ZZZZZZZZ9.9999",
      "ZZZ,ZZZ,ZZ9.99",
      "ZZZ,ZZ9.9999",
      "ZZ9.9999",
      "ZZ,ZZZ,ZZ9.99",
      "Z(8)9",
      "9(10)",
      "$$$,$$9.99",
      "9999/99/99",
      "99",
      "9999",
      "99.99",
      "zZ9.99",
      "z9.999999",
  };
  // Chosen for the edges: zero, which blanks a picture with no 9; negatives with and without a
  // sign place; a fraction below one; more decimals than some pictures hold; and a 30-digit number
  // that has more whole digits than any picture in the list, so high-order digits must be cut
  // without widening the result.
  const char* values[] = {"0",
                          "1",
                          "-1",
                          "0.5",
                          "-1234.5678",
                          "1234567.891",
                          "-99999999999999.99",
                          "123456789012345678901234567890"};
  for (const char* mask : masks) {
    // Taken once for each picture, because the width depends on the picture alone and never on the
    // value.
    std::size_t width = describeMask(mask).width;
    for (const char* value : values) {
      std::string shown = formatMask(Decimal::fromString(value), mask);
      // Decoded first so that characters are counted, not bytes.
      EXPECT_EQ(decodeUtf8(shown).size(), width) << mask << " " << value;
      // Catches a picture symbol, such as Z or B, that leaks into the result unedited. The plus
      // sign is missing from the set because no picture above uses it; adding one that does means
      // adding it here.
      EXPECT_EQ(shown.find_first_not_of(" 0123456789,.$-/"), std::string::npos) << mask;
    }
  }
}

TEST(FormatMask, DescribesThePicture) {
  // Five, three, three and two minus signs plus the 9 make 14 places before the point. The first
  // minus holds only the sign, which leaves 13 digits. The 14 places, three commas, the point and
  // two decimals give the width of 20.
  MaskShape s = describeMask("-----,---,---,--9.99");
  EXPECT_EQ(s.width, 20u);
  EXPECT_EQ(s.wholeDigits, 13);
  EXPECT_EQ(s.decimals, 2);
  EXPECT_TRUE(s.signedValue);
  EXPECT_FALSE(s.text);
  s = describeMask("$$$,$$$,$$$,$$9.99");
  // Twelve places before the point, less the first $, which holds only the symbol.
  EXPECT_EQ(s.wholeDigits, 11);
  // A floating $ is no place for a minus, so a negative value loses its sign in this picture.
  EXPECT_FALSE(s.signedValue);
  EXPECT_EQ(describeMask("9(14)").width, 14u);
  // A run of Z gives up no place to a symbol, so all 11 count, plus the 9.
  EXPECT_EQ(describeMask("Z(11)9").wholeDigits, 12);
  EXPECT_TRUE(describeMask("x(20)").text);
  EXPECT_EQ(describeMask("x(20)").width, 20u);
}

// A run through more pictures than a thread keeps, twice: each picture is
// parsed again once dropped, and its values come out the same.
TEST(FormatMask, MorePicturesThanKeptStillFormatEachItsOwnWay) {
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int n = 1; n <= 150; ++n) {
      // Starts at n = 1 because a repeat count of zero is refused, and because n - 1 below would
      // wrap around for zero.
      const std::string mask = "Z(" + std::to_string(n) + ")9";
      const std::string shown = formatMask(Decimal(42), mask);
      // The picture is n + 1 wide and 42 takes two places, which leaves n - 1 blanks: none for
      // "Z(1)9", 149 for "Z(150)9". ASSERT ends the test at the first wrong picture instead of
      // reporting hundreds.
      ASSERT_EQ(shown, std::string(static_cast<std::size_t>(n) - 1, ' ') + "42") << mask;
      ASSERT_EQ(describeMask(mask).wholeDigits, n + 1) << mask;
    }
}

TEST(FormatMask, RefusesUnknownPictures) {
  // In order: empty, an unknown symbol, an unclosed count, an empty count, a count of zero, a
  // count with no symbol before it, two decimal points, text mixed with digits, and a count that
  // is no number.
  for (const char* mask : {"", "#,##9.99", "9(", "9()", "9(0)", "(5)", "99.99.9", "X9", "9(x)"}) {
    EXPECT_THROW(formatMask(Decimal(1), mask), std::invalid_argument) << mask;
  }
  // "ZZ9" is valid for a number; it is refused here because a text needs a picture of X positions.
  EXPECT_THROW(formatMask("abc", "ZZ9"), std::invalid_argument);
}

}  // namespace
}  // namespace teskal::records
