/*
 * Turns a fixed-width amount into Spanish words padded to 180 characters. The digits are checked
 * first, then split into four groups of three plus the cents; each group is worded on its own and
 * joined with MIL and MILLONES. The words carry their own trailing blanks, which the final cut and
 * the asterisk filling depend on.
 */
#include "common/text/convnum.h"

#include <string>

using teskal::records::Num;
using teskal::records::Text;

namespace {

constexpr std::size_t kWidth = 180;

// UN rather than UNO, because a noun or MIL follows each group.
const char* const kUnits[10] = {"",      "UN",   "DOS",   "TRES", "CUATRO",
                                "CINCO", "SEIS", "SIETE", "OCHO", "NUEVE"};
const char* const kTeens[10] = {"DIEZ",   "ONCE",      "DOCE",       "TRECE",     "CATORCE",
                                "QUINCE", "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE"};
const char* const kTwenties[10] = {"VEINTE",       "VEINTIUN",    "VEINTIDOS",  "VEINTITRES",
                                   "VEINTICUATRO", "VEINTICINCO", "VEINTISEIS", "VEINTISIETE",
                                   "VEINTIOCHO",   "VEINTINUEVE"};
const char* const kTens[10] = {"",          "",        "",        "TREINTA", "CUARENTA",
                               "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
const char* const kHundreds[10] = {
    "",           "CIENTO",      "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
    "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

// 1 to 99.
std::string belowHundred(int v) {
  if (v < 10) return kUnits[v];
  if (v < 20) return kTeens[v - 10];
  if (v < 30) return kTwenties[v - 20];
  std::string words = kTens[v / 10];
  if (v % 10 != 0) words += std::string(" Y ") + kUnits[v % 10];
  return words;
}

// A group of three digits, 1 to 999, followed by one blank.
std::string group(int v) {
  if (v < 100) return belowHundred(v) + " ";
  if (v == 100) return "CIEN ";
  std::string words = std::string(kHundreds[v / 100]) + " ";
  if (v % 100 != 0) words += belowHundred(v % 100) + " ";
  return words;
}

// The digit of a position of the amount, or -1 when it holds none. The last
// position carries the sign with its digit.
int digitAt(const Num<16, 2>& valor, std::size_t i) {
  char32_t ch = valor.c[i];
  if (ch >= U'0' && ch <= U'9') return static_cast<int>(ch - U'0');
  if (i == 15 && ch >= U'@' && ch <= U'I') return static_cast<int>(ch - U'@');
  if (i == 15 && ch >= U'P' && ch <= U'Y') return static_cast<int>(ch - U'P');
  return -1;
}

std::string inWords(const Num<16, 2>& valor) {
  // Positions 3 to 16: twelve integer digits and two decimals.
  int digits[14];
  for (std::size_t i = 0; i < 14; ++i) {
    digits[i] = digitAt(valor, i + 2);
    if (digits[i] < 0) return std::string(4, ' ') + std::string(kWidth - 4, '*');
  }
  auto number = [&digits](int from, int count) {
    int v = 0;
    for (int i = from; i < from + count; ++i) v = v * 10 + digits[i];
    return v;
  };
  // 1,234,567.89 gives 0, 1, 234 and 567 with 89 cents. g1 counts thousands of millions, so 1
  // there and 0 in g2 reads UN MIL MILLONES.
  const int g1 = number(0, 3), g2 = number(3, 3), g3 = number(6, 3), g4 = number(9, 3);
  const int cents = number(12, 2);

  std::string text;
  if (g1 > 0) text += group(g1) + "MIL ";
  if (g1 > 0 || g2 > 0) {
    if (g2 > 0) text += group(g2);
    text += g1 * 1000 + g2 == 1 ? "MILLON" : "MILLONES";
    // DE is needed only when PESOS comes straight after the millions: UN MILLON DE PESOS.
    text += g3 == 0 && g4 == 0 ? " DE " : " ";
  }
  if (g3 > 0) text += group(g3) + "MIL ";
  if (g4 > 0) text += group(g4);
  // 1.00 and 0.50 take PESO, while 1.50 takes PESOS.
  const bool wholeIsZeroOrOne = g1 == 0 && g2 == 0 && g3 == 0 && g4 <= 1;
  const bool aboveOne = !wholeIsZeroOrOne || (g4 == 1 && cents > 0);
  text += aboveOne ? "PESOS " : "PESO ";
  if (cents > 0) {
    text += "CON ";
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    text += "/100 CNTVS ";
  }
  text += "M/Cte. ******* ";

  // Too long for the field: cut at the last blank that still fits.
  if (text.size() > kWidth) text.resize(text.find_last_of(' ', kWidth - 1) + 1);
  text.resize(kWidth, ' ');
  // Trailing blanks become asterisks; the first four positions never do.
  for (std::size_t i = kWidth; i-- > 4 && text[i] == ' ';) text[i] = '*';
  return text;
}

}  // namespace

void CONVNUM(Text<180>& texto, const Num<16, 2>& valor) { texto = inWords(valor); }
