#include "platform/report/placeholders.h"

#include <gtest/gtest.h>

namespace teskal::report {
namespace {

TEST(Placeholders, FieldsPagesAndNumbersWithoutTheirPadding) {
  Record own{"COMPROBA", {"0990000000", "SETP", "0000", "12A0", "  007  ", "  a b  ", "   ", ""}};
  Record other{"EMPRESA", {"Andina", "0000123"}};
  const ExpandContext context{
      &own, [&](std::string_view s) { return s == "EMPRESA" ? &other : nullptr; }, 2, 7, false};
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

  std::string problem;
  for (const char* bad : {"{#}", "{1##}", "{A:#}", "{page#}"})
    EXPECT_FALSE(checkPlaceholders(bad, problem)) << bad;
  EXPECT_TRUE(checkPlaceholders("{12#} {A:3#}", problem)) << problem;
}

}  // namespace
}  // namespace teskal::report
