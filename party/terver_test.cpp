/*
 * Checks the joined name against a table of blank and filled parts, then the cut at the field's
 * full width.
 */
#include "party/terver.h"

#include <gtest/gtest.h>

#include <string>

using namespace teskal;

TEST(Terver, JoinsTheNonBlankPartsWithOneBlank) {
  struct Caso {
    const char *ap1, *ap2, *n1, *n2, *esperado;
  };
  const Caso casos[] = {
      {"ROJO", "AZUL", "LUNA", "SOL MAR", "ROJO AZUL LUNA SOL MAR"},
      {"ROJO", "", "LUNA", "SOL MAR", "ROJO LUNA SOL MAR"},
      {"", "", "", "", ""},
      {"", "", "", "SOL", "SOL"},
      // A leading blank is kept, so two blanks stand before that part.
      {"ROJO", " AZUL", "", "", "ROJO  AZUL"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado);
    // The field starts with old text, so a call that did not clear it first would leave remains
    // behind a shorter name.
    records::Text<100> nombre("resto de una llamada anterior");
    party::TERVER(records::Text<60>(c.ap1), records::Text<60>(c.ap2), records::Text<60>(c.n1),
                  records::Text<60>(c.n2), nombre);
    EXPECT_EQ(nombre.trimmed(), c.esperado);
    EXPECT_EQ(nombre.str().size(), 100u);
  }
}

TEST(Terver, KeepsTheFirstHundredCharacters) {
  const std::string a(60, 'A'), b(60, 'B');
  records::Text<100> nombre;
  party::TERVER(records::Text<60>(a), records::Text<60>(b), records::Text<60>(a),
                records::Text<60>(b), nombre);
  // 60 letters, one blank and 39 of the second part make 100; the last two parts find no room.
  EXPECT_EQ(nombre.str(), a + " " + std::string(39, 'B'));
}
