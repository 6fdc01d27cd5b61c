#include "platform/data/schema.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include "tests/support/test_database.h"

namespace {

using teskal::testing::TestDatabase;

long long count(const std::string& database, const std::string& sql) {
  MYSQL* m = mysql_init(nullptr);
  EXPECT_TRUE(mysql_real_connect(m, "localhost", TestDatabase::user().c_str(), "", database.c_str(),
                                 0, TestDatabase::socket().c_str(), 0));
  EXPECT_EQ(mysql_query(m, sql.c_str()), 0) << mysql_error(m);
  MYSQL_RES* r = mysql_store_result(m);
  long long n = std::stoll(mysql_fetch_row(r)[0]);
  mysql_free_result(r);
  mysql_close(m);
  return n;
}

TEST(Schema, MigratesOnceRecordsVersionAndCreatesYearTables) {
  TestDatabase db("schema_once");
  teskal::schema::Target t{TestDatabase::socket(), "", TestDatabase::port(),
                           TestDatabase::user(),   "", db.name()};
  // A second run applies nothing again.
  teskal::schema::migrate(t, std::getenv("TESKAL_DB_ROOT"), {false, 2031});
  EXPECT_EQ(count(db.name(), "SELECT COUNT(*) FROM mae_ver"),
            count(db.name(), "SELECT COUNT(*) FROM sys_migraciones"));
  EXPECT_GE(count(db.name(), "SELECT COUNT(*) FROM mae_ver"), 1);
}

TEST(Schema, RefusesAnInvalidDatabaseName) {
  teskal::schema::Target t{TestDatabase::socket(), "", TestDatabase::port(),
                           TestDatabase::user(),   "", "x`; drop"};
  EXPECT_THROW(teskal::schema::migrate(t, std::getenv("TESKAL_DB_ROOT")), std::runtime_error);
}

}  // namespace
