/*
 * Checks the amount-in-words routine by comparing whole 180-character results, so wording, padding
 * and cuts are pinned together. The two tables send each amount through one helper that runs the
 * routine and compare it with another that builds the expected field. The last two tests leave
 * that pattern: one spells out a text cut to fit, the other writes characters straight into the
 * numeric field to reach contents that no decimal value produces.
 */
#include "common/text/convnum.h"

#include <gtest/gtest.h>

#include <string>

using teskal::Decimal;
using teskal::records::Num;
using teskal::records::Text;

namespace {

std::string convnum(const char* amount) {
  Num<16, 2> valor;
  valor = Decimal::fromString(amount);
  // Starts full of '#', so a position the routine leaves unwritten shows up in the comparison.
  Text<180> texto(std::string(180, '#'));
  CONVNUM(texto, valor);
  return texto.str();
}

// The words as the examples give them, then asterisks up to position 180.
std::string filled(const std::string& words) {
  std::string text = words + " M/Cte. ";
  // "UN PESO M/Cte. " has 15 characters, so 165 asterisks follow. A longer text would be shortened
  // here without regard to words, so use this only for expectations that fit.
  text.resize(180, '*');
  return text;
}

// "DE" stands before "PESOS" when nothing follows the millions: 1000000 has it, 1001000 does not.
// The singular "PESO" needs exactly one peso without cents, as 1.50 already takes the plural.
TEST(CONVNUM, WritesTheExamples) {
  struct Case {
    const char* amount;
    std::string words;
  } cases[] = {
      {"12345678.45",
       "DOCE MILLONES TRESCIENTOS CUARENTA Y CINCO MIL SEISCIENTOS SETENTA Y OCHO PESOS CON "
       "45/100 CNTVS"},
      {"1000000.00", "UN MILLON DE PESOS"},
      {"1001000.00", "UN MILLON UN MIL PESOS"},
      {"2300000000.00", "DOS MIL TRESCIENTOS MILLONES DE PESOS"},
      {"1.00", "UN PESO"},
      {"1.50", "UN PESOS CON 50/100 CNTVS"},
  };
  for (const auto& c : cases) EXPECT_EQ(convnum(c.amount), filled(c.words)) << c.amount;
}

// Zero whole pesos give no number word, just the singular "PESO". One thousand is "UN MIL", also
// ahead of "MILLONES", and a negative amount reads like its positive.
TEST(CONVNUM, WritesTheEdgeCases) {
  struct Case {
    const char* amount;
    std::string words;
  } cases[] = {
      {"0.00", "PESO"},
      {"0.50", "PESO CON 50/100 CNTVS"},
      {"1.01", "UN PESOS CON 01/100 CNTVS"},
      {"2.00", "DOS PESOS"},
      {"0.05", "PESO CON 05/100 CNTVS"},
      {"21", "VEINTIUN PESOS"},
      {"31", "TREINTA Y UN PESOS"},
      {"99", "NOVENTA Y NUEVE PESOS"},
      {"100", "CIEN PESOS"},
      {"101", "CIENTO UN PESOS"},
      {"115", "CIENTO QUINCE PESOS"},
      {"200", "DOSCIENTOS PESOS"},
      {"201", "DOSCIENTOS UN PESOS"},
      {"1000", "UN MIL PESOS"},
      {"100000", "CIEN MIL PESOS"},
      {"100000000", "CIEN MILLONES DE PESOS"},
      {"1100000", "UN MILLON CIEN MIL PESOS"},
      {"2000001", "DOS MILLONES UN PESOS"},
      {"1000000000", "UN MIL MILLONES DE PESOS"},
      {"5000500000", "CINCO MIL MILLONES QUINIENTOS MIL PESOS"},
      {"1001000000", "UN MIL UN MILLONES DE PESOS"},
      {"-1234.56", "UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS CON 56/100 CNTVS"},
      {"1234567890123.45",  // beyond the range: the highest digit is not looked at
       "DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE MILLONES OCHOCIENTOS "
       "NOVENTA MIL CIENTO VEINTITRES PESOS CON 45/100 CNTVS"},
      {"999999999999.99",
       "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS "
       "NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE PESOS CON 99/100 CNTVS"},
  };
  for (const auto& c : cases) EXPECT_EQ(convnum(c.amount), filled(c.words)) << c.amount;
}

TEST(CONVNUM, CutsATooLongTextAtABlank) {
  // 186 characters in all: the cut falls after "M/Cte.", asterisks at 179 and 180.
  std::string text = convnum("454454454454.54");
  EXPECT_EQ(text,
            "CUATROCIENTOS CINCUENTA Y CUATRO MIL CUATROCIENTOS CINCUENTA Y CUATRO MILLONES "
            "CUATROCIENTOS CINCUENTA Y CUATRO MIL CUATROCIENTOS CINCUENTA Y CUATRO PESOS CON "
            "54/100 CNTVS M/Cte.**");
}

TEST(CONVNUM, AnAmountThatIsNotDigitsGivesAsterisks) {
  Num<16, 2> valor;
  // Blanks in place of digits yield no words: the result is four blanks and then asterisks to the
  // end.
  std::fill_n(valor.c, 16, U' ');
  Text<180> texto;
  CONVNUM(texto, valor);
  EXPECT_EQ(texto.str(), std::string(4, ' ') + std::string(176, '*'));

  // The two highest digits are not looked at.
  Num<16, 2> high;
  high = Decimal(7);
  // Of the 14 whole digits the first two are spoiled after the assignment, so the 7 further right
  // must still be read.
  high.c[0] = U'X';
  high.c[1] = U' ';
  CONVNUM(texto, high);
  EXPECT_EQ(texto.str(), filled("SIETE PESOS"));
}

}  // namespace
