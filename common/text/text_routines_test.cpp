/*
 * Exercises the fixed-width routines and the string helpers with small literal cases. The field
 * tests go through wrappers that build the field, run the routine and read it back, so each case
 * can be written as a plain string. The folder test changes the working folder of the whole
 * process and puts it back before it checks anything. The last test covers the string helpers,
 * where counting characters or bytes gives different results.
 */
#include "common/text/text_routines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

using teskal::records::Digits;
using teskal::records::Text;

namespace {

std::size_t numchar(const std::string& text, unsigned length) {
  Text<500> field(text);
  Digits<3> len, found;
  len = length;
  // A value no case expects, so a routine that fails to write its result is noticed.
  found = 999;
  NUMCHAR(field, len, found);
  return found.value();
}

TEST(NUMCHAR, FindsLastNonBlankWithinLength) {
  struct Case {
    std::string text;
    unsigned length;
    std::size_t found;
  } cases[] = {
      {"ABC", 0, 0},                      // nothing looked at
      {"", 20, 0},                        // all blank
      {"A", 20, 1},                       // only position 1
      {"AB  C", 3, 2},                    // beyond the length is not seen
      {"AB  C", 5, 5},                    //
      {"JUAN PEREZ", 20, 10},             // inner blanks count
      {std::string(20, '\t'), 20, 20},    // a tab is a character
      {std::string(500, 'X'), 500, 500},  // the widest field
  };
  // On failure the message shows the text but not the length, and "AB  C" appears with two
  // lengths.
  for (const auto& c : cases) EXPECT_EQ(numchar(c.text, c.length), c.found) << c.text;
}

TEST(NUMCHAR, ZeroCharactersCountAsCharacters) {
  Text<50> field;
  // A new field holds blanks, so the zero characters have to be written in directly.
  std::fill_n(field.c, 50, U'\0');
  Digits<3> len, found;
  len = 50;
  NUMCHAR(field, len, found);
  EXPECT_EQ(found.value(), 50u);
}

TEST(NUMCHAR, NeverLooksBeyondTheFieldOrFiveHundred) {
  Text<20> narrow(std::string(20, 'X'));
  Digits<3> len, found;
  // The length asked for exceeds the 20 characters of the field, so the field's width must win.
  // The 999 below meets the 500 limit instead.
  len = 300;
  NUMCHAR(narrow, len, found);
  EXPECT_EQ(found.value(), 20u);
  EXPECT_EQ(numchar(std::string(500, 'X'), 999), 500u);
}

// A routine on a 20-character text, given and expected as written (blank-filled).
using Routine = void (*)(Text<20>&);

void expectRewrite(Routine routine, const std::string& in, const std::string& out) {
  Text<20> field(in);
  routine(field);
  // The expected text is widened to 20 characters too, so trailing blanks can be left out of the
  // cases while the whole field is still compared.
  EXPECT_EQ(field.str(), Text<20>(out).str()) << "'" << in << "'";
}

TEST(QUITABLANCOS, PacksTheNonBlanksLeft) {
  expectRewrite(QUITABLANCOS, " A B  C", "ABC");
  expectRewrite(QUITABLANCOS, "", "");
  expectRewrite(QUITABLANCOS, "12345678901234567890", "12345678901234567890");
  expectRewrite(QUITABLANCOS, "                   Z", "Z");
  expectRewrite(QUITABLANCOS, "\t a", "\ta");
}

TEST(JUSTDER, PacksTheNonBlanksRight) {
  // JUANPEREZ has 9 characters, which leaves 11 blanks in front.
  expectRewrite(JUSTDER, "JUAN PEREZ", std::string(11, ' ') + "JUANPEREZ");
  expectRewrite(JUSTDER, "", "");
  expectRewrite(JUSTDER, "A", std::string(19, ' ') + "A");
  expectRewrite(JUSTDER, "  12 3 ", std::string(17, ' ') + "123");
}

// The text moves right by one place for each comma removed, and the blanks after it stay: "1,234"
// gains one blank in front and keeps its 15 behind.
TEST(QUITACOMAS, RemovesCommasShiftingRight) {
  expectRewrite(QUITACOMAS, std::string(8, ' ') + "1,234,567.89",
                std::string(10, ' ') + "1234567.89");
  expectRewrite(QUITACOMAS, "1,234", " 1234");
  expectRewrite(QUITACOMAS, "1,234,567", "  1234567");
  expectRewrite(QUITACOMAS, "1234.50", "1234.50");
  expectRewrite(QUITACOMAS, std::string(20, ','), "");
  expectRewrite(QUITACOMAS, "A, B", " A B");
}

// The first character that is neither blank nor zero ends the dropping of zeros. A minus sign or a
// point counts as one, so "-005" stays whole and "0.50" loses only its first zero.
TEST(QUITACEROS, DropsBlanksAndLeadingZeros) {
  expectRewrite(QUITACEROS, "000123", "123");
  expectRewrite(QUITACEROS, "0010 20", "1020");
  expectRewrite(QUITACEROS, "0000", "");
  expectRewrite(QUITACEROS, "", "");
  expectRewrite(QUITACEROS, "-005", "-005");
  expectRewrite(QUITACEROS, "0.50", ".50");
  expectRewrite(QUITACEROS, "  0 0 7 0 0", "700");
  expectRewrite(QUITACEROS, std::string(19, '0') + "9", "9");
}

TEST(TOMADIR, GivesTheCurrentFolderBlankFilled) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path here = std::filesystem::temp_directory_path();
  std::filesystem::current_path(here);
  // Filled with X so that the check of the last position proves the rest was blanked.
  Text<256> folder(std::string(256, 'X'));
  TOMADIR(folder);
  // Restored before the checks, so a failed comparison cannot leave later tests in another folder.
  std::filesystem::current_path(before);
  // The temporary folder may be reached through a symbolic link, while the current folder is
  // reported resolved.
  EXPECT_EQ(folder.trimmed(), std::filesystem::canonical(here).string());
  EXPECT_EQ(folder[255], U' ');
}

}  // namespace

namespace {

TEST(TextosDeControles, TrimCutAndAlign) {
  using namespace teskal::common;
  EXPECT_EQ(recortar("  AB C  "), "AB C");
  EXPECT_EQ(recortar("   "), "");
  EXPECT_EQ(sinBlancosFinales("  AB  "), "  AB");
  EXPECT_EQ(sinBlancosFinales("   "), "");
  EXPECT_TRUE(enBlanco(""));
  EXPECT_TRUE(enBlanco("   "));
  EXPECT_FALSE(enBlanco(" \t "));  // only the space is a blank
  // Characters, not bytes: "ñ" and "é" are two bytes each.
  EXPECT_EQ(primeros("añoé", 3), "año");
  EXPECT_EQ(primeros("año", 10), "año");
  EXPECT_EQ(primeros("año", 0), "");
  // The literal is split because a hexadecimal escape takes every hex digit after it, and the A
  // would become part of it.
  EXPECT_EQ(primeros("AN\xD1"
                     "A",
                     10),
            "AN\xEF\xBF\xBD"
            "A")
      << "bytes that are not text come out as the replacement character";
  // The first four characters are "año" and one blank, which is then dropped.
  EXPECT_EQ(cortar("año  x", 4), "año");
  EXPECT_EQ(cortar(" ab ", 10), " ab");
  // Bytes, so the item's next column stands where it is read back; a
  // character that does not fit whole is left out, never cut in two.
  EXPECT_EQ(relleno("AB", 5), "AB   ");
  EXPECT_EQ(relleno("ABCDEF", 3), "ABC");
  EXPECT_EQ(relleno("", 2), "  ");
  // "ñ" fills bytes 2 and 3, so two bytes have room for the "a" alone and a blank takes the other
  // place.
  EXPECT_EQ(relleno("año", 2), "a ");
  EXPECT_EQ(relleno("año", 3), "añ");
  EXPECT_EQ(textoFecha(20240305), "2024/03/05");
  EXPECT_EQ(alinear(" 1 2"), std::string(16, ' ') + "12");
  // The nineteenth digit is dropped from the end.
  EXPECT_EQ(alinear("1234567890123456789"), "123456789012345678");
  EXPECT_EQ(textoJson("Ñ\"a\\b\n"), "\"Ñ\\\"a\\\\b\\u000a\"");
}

}  // namespace
