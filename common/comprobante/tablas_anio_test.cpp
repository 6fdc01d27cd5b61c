/*
 * Checks hayTablas for complete, partial and absent sets of tables, with those of 2024 created
 * once for the suite.
 */
#include "common/comprobante/tablas_anio.h"

#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal;

class TablasAnioTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection(connectionText()).execute("CALL sp_crear_tablas_anio(2024)");
  }
};

// Every table named must be there; one missing is as good as none.
TEST_F(TablasAnioTest, AYearHasItsTablesOnlyWhenEveryOneIsThere) {
  data::Connection c(connectionText());
  EXPECT_TRUE(common::hayTablas(c, 2024, {"movinv_cab_"}));
  EXPECT_TRUE(common::hayTablas(c, 2024, {"movinv_cab_", "movinv_det_", "movctb_cab_"}));
  // One of the two names exists, so the count is 1 against 2 bases.
  EXPECT_FALSE(common::hayTablas(c, 2024, {"movinv_cab_", "no_existe_"}));
  EXPECT_FALSE(common::hayTablas(c, 2023, {"movinv_cab_"}));
  // 1899 and 10000 lie just outside the accepted range and are refused without a query.
  EXPECT_FALSE(common::hayTablas(c, 1899, {"movinv_cab_"}));
  EXPECT_FALSE(common::hayTablas(c, 10000, {"movinv_cab_"}));
}

}  // namespace
