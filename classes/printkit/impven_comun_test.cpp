/*
 * Checks the shared helpers of the sales prints in three groups: lineasConcepto and mascara
 * against worked examples, data files created in a temporary folder, and two SQL routines run on a
 * test database. The file tests point TESKAL_TEMP_ROOT at their own folder before they create an
 * ArchivoVenta, and unset it at the end. Loops over cases add the case to the failure message, so
 * one run shows which of them failed.
 */
#include "classes/printkit/impven_comun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"

namespace teskal::printkit::testing {
namespace {

using impven::lineasConcepto;

// Each word is ten characters with its blank, so eight of them fill a line of 80 exactly.
std::string palabras(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "abcdefghi ";
  return s;
}

TEST(LineasConcepto, CutsParagraphsAtBarsAndLinesAtBlanks) {
  const std::string b79(79, ' ');
  struct Caso {
    const char* que;
    std::string concepto;
    std::vector<std::string> lineas;
  };
  // In the last case the character at index 80 is an "x" and the 80 before it hold no blank to
  // break at, so the paragraph gives no line, "fin" included, while the next paragraph is
  // unaffected.
  const Caso casos[] = {
      {"short text, no bar", "Hola mundo", {"Hola mundo" + std::string(70, ' ')}},
      {"underscore asks for an empty line",
       "Uno|_|Dos",
       {"Uno" + std::string(77, ' '), std::string(80, ' '), "Dos" + std::string(77, ' ')}},
      {"two bars side by side make no empty line", "A||B", {"A" + b79, "B" + b79}},
      {"empty text", "", {}},
      {"a word longer than the line stops its paragraph",
       std::string(90, 'x') + " fin|Otra",
       {"Otra" + std::string(76, ' ')}},
  };
  for (const Caso& c : casos) EXPECT_EQ(lineasConcepto(c.concepto), c.lineas) << c.que;

  // 100 words of nine letters: 12 full lines ending in a blank, then 4 words.
  const auto l = lineasConcepto(palabras(100));
  // Stops the test on a wrong count, since the checks below index into the result.
  ASSERT_EQ(l.size(), 13u);
  EXPECT_EQ(l[0], palabras(8));
  EXPECT_EQ(l[12], palabras(4) + std::string(40, ' '));

  // Fifteen paragraphs at most.
  std::string veinte;
  for (int i = 1; i <= 20; ++i) veinte.append("P").append(std::to_string(i)).append("|");
  const auto p = lineasConcepto(veinte);
  ASSERT_EQ(p.size(), 15u);
  EXPECT_EQ(p.back().substr(0, 3), "P15");

  // A paragraph prints nothing from position 1400 on.
  EXPECT_EQ(lineasConcepto(palabras(150)).size(), 18u);
}

// The print layouts' own examples: a value keeps only the integer digits its
// picture holds (the lowest ones) and the decimals it shows, always exactly as
// wide as the picture; a negative value signs only where the picture has one.
TEST(Mascara, KeepsTheLowestDigitsThePictureHolds) {
  struct Caso {
    const char* valor;
    std::string_view picture;
    std::string esperado;
  };
  constexpr std::string_view kCuenta = "-----------9.99999";
  // A run of "-" keeps its first place for the sign: the twelve integer places of kConSigno hold
  // eleven digits, so 100000000000 shows 0.00, while the twelve of kValor hold twelve. Decimals
  // are dropped, not rounded: 12.3456 gives 12.34.
  const Caso casos[] = {
      {"1234567.89", impven::kConSigno, "      1,234,567.89"},
      {"-50", impven::kConSigno, "            -50.00"},
      {"-123456789012.34", impven::kConSigno, "-23,456,789,012.34"},
      {"100000000000", impven::kConSigno, "              0.00"},
      {"1000000000000", impven::kValor, "              0.00"},
      {"1234567890123.45", impven::kValor, "234,567,890,123.45"},
      {"12.3456", "ZZ,ZZZ,ZZZ,ZZ9.99", "            12.34"},
      {"12.5", kCuenta, "          12.50000"},
      {"-3", kCuenta, "          -3.00000"},
      {"0", kCuenta, "           0.00000"},
      {"123456789012", kCuenta, " 23456789012.00000"},
      {"12345678901234.56", impven::kTotal, "12345678901234.56"},
      {"123456789012345678", impven::kMonto, "3456,789,012,345,678.00"},
      {"0", impven::kPorcentaje, " 0.00"},
      {"123.45", impven::kPorcentaje, "23.45"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(impven::mascara(Decimal::fromString(c.valor), c.picture), c.esperado)
        << c.valor << " " << c.picture;
}

// Two prints in the same hundredth of a second get two files.
TEST(ArchivoVenta, ATakenNameMovesToTheNextHundredth) {
  os::testing::TempDir temp;
  ::setenv("TESKAL_TEMP_ROOT", temp.path().c_str(), 1);
  const auto ahora = std::chrono::system_clock::now();
  // Both are built from one instant while the first is still open, so the second finds the name
  // taken.
  impven::ArchivoVenta a(ahora), b(ahora);
  a.linea("uno");
  b.linea("dos");
  const std::string ra = a.terminar(), rb = b.terminar();
  EXPECT_NE(ra, rb);
  EXPECT_TRUE(fs::exists(ra));
  EXPECT_TRUE(fs::exists(rb));
  EXPECT_EQ(fs::path(ra).parent_path(), temp.path() / "temp" / "teskalkwx");
  // The second name is the first's clock plus one hundredth.
  const std::string na = fs::path(ra).stem().string(), nb = fs::path(rb).stem().string();
  // Fourteen digits of date and time, then two of hundredths.
  EXPECT_EQ(na.size(), 16u);
  // The remainder covers a first name ending in 99, whose successor ends in 00.
  EXPECT_EQ(std::stoll(nb.substr(14)), (std::stoll(na.substr(14)) + 1) % 100);
  {
    // Goes out of scope without terminar, so its file is removed and the count below stays at two.
    impven::ArchivoVenta sinTerminar(ahora);
    sinTerminar.linea("a medias");
  }
  EXPECT_EQ(
      std::distance(fs::directory_iterator(fs::path(ra).parent_path()), fs::directory_iterator()),
      2);
  ::unsetenv("TESKAL_TEMP_ROOT");
}

// The name is Colombian time whatever the machine's zone: 22:30 UTC on
// 27 December is 17:30 in Bogotá.
TEST(ArchivoVenta, ItsNameIsColombianTime) {
  os::testing::TempDir temp;
  ::setenv("TESKAL_TEMP_ROOT", temp.path().c_str(), 1);
  const char* zona = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer that getenv gave.
  const std::string antes = zona ? zona : "";
  ::setenv("TZ", "Asia/Tokyo", 1);
  ::tzset();
  std::tm utc{};
  utc.tm_year = 2026 - 1900;
  utc.tm_mon = 11;
  utc.tm_mday = 27;
  utc.tm_hour = 22;
  utc.tm_min = 30;
  // timegm reads the fields as UTC whatever TZ says; mktime would apply the Tokyo zone set above.
  const auto instante = std::chrono::system_clock::from_time_t(::timegm(&utc));
  impven::ArchivoVenta a(instante);
  a.linea("uno");
  const std::string nombre = fs::path(a.terminar()).stem().string();
  if (zona)
    ::setenv("TZ", antes.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
  ::unsetenv("TESKAL_TEMP_ROOT");
  // Using the machine's zone would give 07:30 on the 28th. The hundredths, the last two digits,
  // are left out of the comparison.
  EXPECT_EQ(nombre.substr(0, 14), "20261227173000");
}

class RutinasImpresion : public teskal::testing::DatabaseTest {};

TEST_F(RutinasImpresion, WordwrapBreaksAtABlankOrAfterASlash) {
  data::Connection c(connectionText());
  auto filas = [&](const std::string& texto, int ancho) {
    std::vector<std::string> out;
    data::Recordset rs(c, "CALL sp_wordwrap(?, ?)", {texto, ancho});
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs["texto"].str());
    return out;
  };
  struct Caso {
    const char* que;
    std::string texto;
    int ancho;
    std::vector<std::string> filas;
  };
  // The blank at a break is dropped, while a slash stays on its line: "AAA/BBB/" fills its 8
  // exactly. A word with no place to break is cut at the width.
  const Caso casos[] = {
      {"fits", "A1/B2/C3", 80, {"A1/B2/C3"}},
      {"empty", "", 80, {}},
      {"at a blank", "uno dos tres", 7, {"uno dos", "tres"}},
      {"after a slash", "AAA/BBB/CCC", 8, {"AAA/BBB/", "CCC"}},
      {"no break", "ABCDEFGHIJ", 4, {"ABCD", "EFGH", "IJ"}},
      {"a quote is only text", "O'Brien/X", 80, {"O'Brien/X"}},
  };
  for (const Caso& k : casos) EXPECT_EQ(filas(k.texto, k.ancho), k.filas) << k.que;
}

TEST_F(RutinasImpresion, SplitGivesThePartAsked) {
  data::Connection c(connectionText());
  struct Caso {
    const char* texto;
    const char* sep;
    int parte;
    const char* esperado;
  };
  // Parts count from 1; part 0 or one past the last is empty, and a text without the separator is
  // whole in part 1. leerTipo takes the database user from USER() with part 1.
  for (const Caso& k :
       {Caso{"ventas@localhost", "@", 1, "ventas"}, Caso{"ventas@localhost", "@", 2, "localhost"},
        Caso{"ventas", "@", 1, "ventas"}, Caso{"ventas", "@", 2, ""}, Caso{"a,b,c", ",", 3, "c"},
        Caso{"a,b,c", ",", 0, ""}}) {
    data::Recordset rs(c, "SELECT teskalfsplit(?, ?, ?)", {k.texto, k.sep, k.parte});
    EXPECT_EQ(rs[0].str(), k.esperado) << k.texto << " " << k.parte;
  }
}

}  // namespace
}  // namespace teskal::printkit::testing
