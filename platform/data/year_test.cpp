/*
 * Pins down which placeholders change, what quoted text keeps and which years are refused, through
 * both substituteYear overloads and yearTable.
 */
#include "platform/data/year.h"

#include <gtest/gtest.h>

#include "platform/data/db_error.h"

namespace {

using teskal::data::DbError;
using teskal::data::substituteYear;
using teskal::data::yearTable;

TEST(Year, ReplacesEveryPlaceholderOutsideLiterals) {
  struct Case {
    const char* sql;
    const char* expected;
  } cases[] = {
      {"SELECT * FROM movinv_cab_YYYY c JOIN movinv_det_yyyy d",
       "SELECT * FROM movinv_cab_2026 c JOIN movinv_det_2026 d"},
      {"movctb_cab_XXXX, movctb_det_AAAA, movinv_fpg_ANOX, movinv_ven_XANO",
       "movctb_cab_2026, movctb_det_2026, movinv_fpg_2026, movinv_ven_2026"},
      {"SELECT 'YYYY', \"XXXX\", 'it''s AAAA', 'a\\'YYYY' FROM t_YYYY",
       "SELECT 'YYYY', \"XXXX\", 'it''s AAAA', 'a\\'YYYY' FROM t_2026"},
      {"SELECT 1", "SELECT 1"},
      {"`movinv_cab_YYYY`", "`movinv_cab_2026`"},
  };
  for (const auto& c : cases) EXPECT_EQ(substituteYear(c.sql, "2026"), c.expected) << c.sql;
  EXPECT_EQ(substituteYear("t_YYYY", 1999), "t_1999");
  EXPECT_EQ(substituteYear("t_YYYY", "2026  "), "t_2026");
}

TEST(Year, RefusesAnythingButAFourDigitYear) {
  // Each entry breaks the check its own way: four blanks trim to nothing, "20266" is too long,
  // "1899" is too early, and "2O26" holds a letter O.
  for (const char* bad : {"", "    ", "26", "20266", "1899", "0000", "2O26", "2026;DROP", "-202"}) {
    try {
      substituteYear("SELECT * FROM t_YYYY", bad);
      // Reached only if nothing was thrown; it records the failure and lets the loop try the
      // remaining years.
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const DbError& e) {
      EXPECT_EQ(e.description(), "Año Sin Tablas de Movimiento");
      EXPECT_EQ(e.kind(), "1");
    }
  }
  EXPECT_THROW(substituteYear("t_YYYY", 123), DbError);
  EXPECT_EQ(yearTable("movctb_cab_", 2026), "movctb_cab_2026");
  // As text, 10000 and -2026 both have five characters, so their length refuses them.
  for (int bad : {0, 123, 1899, 10000, -2026}) EXPECT_THROW(yearTable("t_", bad), DbError) << bad;
}

}  // namespace
