// What a Galera cluster asks of the schema: rows replicate by primary key
// (a table without one is refused or crawls) and only InnoDB replicates
// (MyISAM rows stay silently on their node; MEMORY and Aria only for
// temporary tables). Checked on the migrated schema with a year's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal;

class EsquemaGrupoTest : public teskal::testing::DatabaseTest {};

std::vector<std::string> filasDeEsquema(data::Connection& c, const char* sql) {
  std::vector<std::string> out;
  for (data::Recordset rs(c, sql); !rs.eof(); rs.moveNext()) out.push_back(rs[0].str());
  return out;
}

TEST_F(EsquemaGrupoTest, EveryTableHasAPrimaryKeyAndIsInnoDb) {
  data::Connection c(connectionText());
  c.execute("CALL sp_crear_tablas_anio(2031)");
  EXPECT_GT(filasDeEsquema(c,
                           "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                           "DATABASE() AND table_name LIKE '%\\_2031'")
                .size(),
            0u);
  EXPECT_EQ(
      filasDeEsquema(c,
                     "SELECT t.table_name FROM information_schema.tables t WHERE t.table_schema = "
                     "DATABASE() AND t.table_type = 'BASE TABLE' AND NOT EXISTS (SELECT 1 FROM "
                     "information_schema.table_constraints k WHERE k.table_schema = DATABASE() "
                     "AND k.table_name = t.table_name AND k.constraint_type = 'PRIMARY KEY') "
                     "ORDER BY 1"),
      std::vector<std::string>{})
      << "tables without a primary key";
  EXPECT_EQ(
      filasDeEsquema(c,
                     "SELECT CONCAT(table_name, ' ', engine) FROM information_schema.tables WHERE "
                     "table_schema = DATABASE() AND table_type = 'BASE TABLE' AND engine <> "
                     "'InnoDB' ORDER BY 1"),
      std::vector<std::string>{})
      << "tables of another engine";
}

// No routine or migration takes a server lock or locks whole tables: on a
// cluster they hold on one node only, and a table lock stalled a node.
TEST_F(EsquemaGrupoTest, NoRoutineTakesServerOrTableLocks) {
  data::Connection c(connectionText());
  EXPECT_EQ(filasDeEsquema(
                c,
                "SELECT routine_name FROM information_schema.routines WHERE routine_schema = "
                "DATABASE() AND (routine_definition LIKE '%GET\\_LOCK%' OR routine_definition "
                "LIKE '%LOCK TABLES%' OR routine_definition LIKE '%WITH READ LOCK%') ORDER BY 1"),
            std::vector<std::string>{});
}

}  // namespace
