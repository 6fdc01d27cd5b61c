#include "platform/report/placeholders.h"

#include <gtest/gtest.h>

namespace teskal::report {
namespace {

TEST(Placeholders, FieldsPagesAndNumbersWithoutTheirPadding) {
  Record own{"COMPROBA", {"0990000000", "SETP", "0000", "12A0", "  007  ", "  a b  ", "   ", ""}};
  Record other{
      "EMPRESA",
      {"Andina", "0000123", "131403", "1314", " 287623.00", "-1234567", "1,500.00", "0.00"}};
  Record fechas{"FECHAS", {"2025/03/31", "0001/01/01", "0000-00-00", "31/03/2025"}};
  const ExpandContext context{&own,
                              [&](std::string_view s) {
                                return s == "EMPRESA" ? &other : s == "FECHAS" ? &fechas : nullptr;
                              },
                              2, 7, false};
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"Numeración {2}{1#} al {2}{1}", "Numeración SETP990000000 al SETP0990000000"},
      {"{3#}", "0"},                  // all zeros: one
      {"{4#}", "12A0"},               // not a number: as written
      {"[{5#}] [{5}]", "[7] [007]"},  // blanks go either way
      {"{6}", "a b"},
      {"{EMPRESA:1} {EMPRESA:2#}", "Andina 123"},
      {"{OTRA:1}{9#}", ""},  // no such record or field
      {"Página {page} de {pages}", "Página 2 de 7"},
      // A text whose marks all come out empty is not drawn, literal parts
      // and all; one filled mark draws the whole text.
      {"NIT {7}-{8}", ""},
      {"Tel. {OTRA:1}   {9}", ""},
      {"NIT {1}-{8}", "NIT 0990000000-"},
      {"TOTAL", "TOTAL"},
      // A time of six digits with its colons; anything else as it is.
      {"Hora {EMPRESA:3@}", "Hora 13:14:03"},
      {"Hora {EMPRESA:4@} {1@}", "Hora 1314 0990000000"},
      {"Hora {7@}", ""},
      // A number with its thousands grouped; a grouped one or a text as it is.
      {"$ {EMPRESA:5,}", "$ 287,623.00"},
      {"{EMPRESA:6,} {EMPRESA:7,} {EMPRESA:8,} {6,}", "-1,234,567 1,500.00 0.00 a b"},
      // The zeros a fixed-width amount was padded with go: all zeros is one.
      {"{1,} {3,}", "990,000,000 0"},
      // A date as it is; the empty date stands for none and shows nothing.
      {"vence {FECHAS:1/}", "vence 2025/03/31"},
      {"vence {FECHAS:2/}", ""},
      {"vence {FECHAS:3/}", ""},
      {"{FECHAS:2} {FECHAS:4/}", "0001/01/01 31/03/2025"},
  };
  for (const Case& c : cases) EXPECT_EQ(expand(c.text, context), c.shown) << c.text;

  ExpandContext unknown = context;
  unknown.pages = 0;
  EXPECT_EQ(expand("Página {page} de {pages}", unknown), "Página 2 de ");
  EXPECT_EQ(expand("de {pages}", unknown), "");
  // Kept blanks are still empty; kept around a value, they stay.
  ExpandContext keep = context;
  keep.keepBlanks = true;
  EXPECT_EQ(expand("Lote [{7}]", keep), "");
  EXPECT_EQ(expand("[{5}]", keep), "[  007  ]");

  // A named figure by its name: the value of the last one of that name.
  Record figura{"@saldoant", {"          1,234.50"}};
  const ExpandContext figuras{
      nullptr, [&](std::string_view s) { return s == "@saldoant" ? &figura : nullptr; }, 1, 1,
      false};
  EXPECT_EQ(expand("Saldo anterior {@saldoant}", figuras), "Saldo anterior 1,234.50");
  EXPECT_EQ(expand("Ingresos {@ingresos}", figuras), "");
  EXPECT_EQ(referencedSections("{@saldoant} {@fecini}"),
            (std::vector<std::string>{"@saldoant", "@fecini"}));

  std::string problem;
  for (const char* bad : {"{@saldo ant}", "{@a:1}"})
    EXPECT_FALSE(checkPlaceholders(bad, problem)) << bad;
  for (const char* bad : {"{#}", "{1##}", "{A:#}", "{page#}", "{@}", "{1@#}", "{page@}", "{,}",
                          "{1,,}", "{/}", "{1/#}"})
    EXPECT_FALSE(checkPlaceholders(bad, problem)) << bad;
  EXPECT_TRUE(checkPlaceholders("{12#} {A:3#} {5@} {A:5@} {6,} {A:6,} {7/} {A:7/}", problem))
      << problem;
}

}  // namespace
}  // namespace teskal::report
