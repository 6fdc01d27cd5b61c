// The company counter: seeded from the companies an installation already has,
// and kept above every code a company row is written with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "db/tests/sql.h"
#include "platform/data/schema.h"

namespace {

namespace fs = std::filesystem;
using teskal::dbtest::Sql;

class Contadores : public teskal::testing::DatabaseTest {
 protected:
  static teskal::schema::Target target(const std::string& database) {
    return {teskal::testing::TestDatabase::socket(),   "",
            teskal::testing::TestDatabase::port(),     teskal::testing::TestDatabase::user(),
            teskal::testing::TestDatabase::password(), database};
  }
};

TEST_F(Contadores, EveryCompanyRowKeepsTheCounterAboveItsCode) {
  Sql sql(db().name());
  const std::string prox = "SELECT prox FROM sys_contadores WHERE contador = 'empresas'";
  EXPECT_EQ(sql.value(prox), "1");
  struct Paso {
    const char* sentencia;
    const char* prox;
  } pasos[] = {
      {"INSERT INTO empresas (cod) VALUES (40)", "41"},
      {"INSERT INTO empresas (cod) VALUES (5)", "41"},
      {"INSERT IGNORE INTO empresas (cod) VALUES (40)", "41"},
      {"DELETE FROM empresas WHERE cod = 40", "41"},  // a code once given is not given again
      {"INSERT INTO empresas (cod) VALUES (41), (90)", "91"},
  };
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.sentencia);
    EXPECT_EQ(sql.run(p.sentencia), 0u) << sql.error();
    EXPECT_EQ(sql.value(prox), p.prox);
  }
}

// An installation that already has companies when the counter arrives.
TEST_F(Contadores, TheCounterStartsAboveTheCompaniesThere) {
  const fs::path raiz = std::getenv("TESKAL_DB_ROOT");
  // Named after this process too: the release and sanitizer runs side by side
  // hand out the same database names.
  const fs::path antes = fs::temp_directory_path() /
                         ("teskal-contadores-" + db().name() + "-" + std::to_string(getpid()));
  fs::create_directories(antes / "migrations");
  fs::copy(raiz / "routines", antes / "routines");
  for (const auto& f : fs::directory_iterator(raiz / "migrations"))
    if (f.path().filename().string() < "0008") fs::copy(f.path(), antes / "migrations");

  const auto t = target(db().name() + "_sube");
  teskal::schema::migrate(t, antes);
  {
    Sql sql(t.database);
    EXPECT_EQ(sql.run("INSERT INTO empresas (cod) VALUES (3), (17)"), 0u) << sql.error();
  }
  teskal::schema::migrate(t, raiz);
  Sql sql(t.database);
  EXPECT_EQ(sql.value("SELECT prox FROM sys_contadores WHERE contador = 'empresas'"), "18");
  teskal::testing::TestDatabase::handBack(t.database);
  fs::remove_all(antes);
}

}  // namespace
