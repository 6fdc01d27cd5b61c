/*
 * Checks the month lengths and the moving of a date to another year, each through a table of
 * cases.
 */
#include "common/text/calendario.h"

#include <gtest/gtest.h>

namespace teskal::common {
namespace {

TEST(Calendario, EveryFourthYearIsLeapWithNoCenturyRule) {
  // 2100 and 1900 pin the missing century rule; months 0 and 13 must give no days.
  const struct {
    long long ano, mes;
    int dias;
  } casos[] = {
      {2024, 2, 29}, {2023, 2, 28}, {2100, 2, 29},  {1900, 2, 29}, {2000, 2, 29},
      {2025, 1, 31}, {2025, 4, 30}, {2025, 12, 31}, {2025, 0, 0},  {2025, 13, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ano * 100 + c.mes);
    EXPECT_EQ(diasDelMes(c.ano, c.mes), c.dias);
  }
}

TEST(Calendario, ADateTakesAnotherYearAndStaysADayOfIt) {
  // 12026 is cut to its last four digits, 2026, and the seven-character date must come back
  // untouched.
  const struct {
    const char* fecha;
    long long ano;
    const char* esperada;
  } casos[] = {
      {"20250318", 2026, "20260318"}, {"20240229", 2025, "20250228"},
      {"20240229", 2028, "20280229"}, {"20250131", 12026, "20260131"},
      {"2025031", 2026, "2025031"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.fecha) + " " + std::to_string(c.ano));
    EXPECT_EQ(fechaConAno(c.fecha, c.ano), c.esperada);
  }
}

}  // namespace
}  // namespace teskal::common
