#include "common/text/formafec.h"

#include <gtest/gtest.h>

#include <string>

using teskal::records::Text;

namespace {

std::string formafec(const std::string& date) {
  Text<10> field(date);
  FORMAFEC(field);
  return field.str();
}

TEST(FORMAFEC, TurnsDayMonthYearIntoYearMonthDay) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"25/12/2024", "2024/12/25"},
      {"25-12/2024", "2024-12/25"},  // separators carried over in their order
      {"01.02.1999", "1999.02.01"},
      {"          ", "   0  0  0"},  // the last character of each part becomes a digit
      {"1 /2 /202 ", "2020/20/10"},
      {"31/02/2023", "2023/02/31"},  // nothing is validated
  };
  for (const auto& c : cases) EXPECT_EQ(formafec(c.in), c.out) << c.in;
}

TEST(FORMAFEC, IsNotItsOwnInverse) {
  // The second call reads the year's first two digits as the day.
  EXPECT_EQ(formafec(formafec("25/12/2024")), "2/2524?120");
}

}  // namespace
