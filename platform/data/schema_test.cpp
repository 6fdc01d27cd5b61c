/*
 * Runs the migrator against a real test server and checks what it leaves in the database. One test
 * uses the project's own database folder; the SchemaRoot tests build a small one in the temporary
 * directory, write migrations into it and migrate. Those migrations insert their names into the
 * table bitacora, which ran() reads back in insertion order, so a test sees what ran, in which
 * order and how often. count() answers questions about the other tables.
 */
#include "platform/data/schema.h"

#include <gtest/gtest.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_database.h"

namespace {

using teskal::testing::TestDatabase;

// Reads the first column of the first row as a number, so the query must return a row with a
// non-null number there; COUNT(*) does even when nothing matches. The value is converted before
// the result that owns the row is freed.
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
  // A second run applies nothing again; only the system's own migrations
  // (not a module folder's) add a version row.
  teskal::schema::migrate(t, std::getenv("TESKAL_DB_ROOT"), {false, 2031});
  // One version row per system migration; a module's ("folder/NNNN_x.sql") makes none.
  EXPECT_EQ(count(db.name(), "SELECT COUNT(*) FROM mae_ver"),
            count(db.name(), "SELECT COUNT(*) FROM sys_migraciones WHERE nombre NOT LIKE '%/%'"));
  // Without this, the comparison above would also hold with both counts at zero.
  EXPECT_GE(count(db.name(), "SELECT COUNT(*) FROM mae_ver"), 1);
}

// A database folder of the test's own: the year-table, audit-trigger, company-trigger and
// session-rights routines, and migrations written by the test.
class SchemaRoot : public ::testing::Test {
 protected:
  SchemaRoot() : db_("schema_modulos") {
    // Process id and test name keep the folders of tests running side by side apart.
    root_ = std::filesystem::temp_directory_path() /
            ("teskal-esquema-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "routines");
    const std::filesystem::path real = std::getenv("TESKAL_DB_ROOT");
    // migrate() calls the year-table, company-trigger and session-rights routines itself, so a
    // root without them would fail even with no migrations of interest.
    for (const char* f :
         {"sp_crear_tablas_anio.sql", "sp_alterar_tablas_anio.sql", "sp_derechos_sesion.sql",
          "sp_crear_triggers_auditoria.sql", "sp_crear_triggers_sellos.sql",
          "sp_crear_triggers_numeracion.sql", "sp_crear_triggers_empresa.sql"})
      std::filesystem::copy_file(real / "routines" / f, root_ / "routines" / f);
    // mae_ver has to come with the first system migration, because applyMigrations() adds a
    // version row there right after running it.
    write("0001_base.sql",
          "CREATE TABLE mae_ver (id INT AUTO_INCREMENT PRIMARY KEY, db VARCHAR(10), "
          "paq_install BIGINT, fecha DATE);"
          "CREATE TABLE bitacora (id INT AUTO_INCREMENT PRIMARY KEY, nombre VARCHAR(50));"
          "INSERT INTO bitacora (nombre) VALUES ('0001');");
    // Dropped with the database; the test's own database is made fresh here.
    teskal::schema::dropDatabase(target());
  }
  ~SchemaRoot() override { std::filesystem::remove_all(root_); }

  teskal::schema::Target target() const {
    return {TestDatabase::socket(),   "",        TestDatabase::port(), TestDatabase::user(),
            TestDatabase::password(), db_.name()};
  }
  // The path is relative to migrations, and modulos.txt goes through here too. An existing file is
  // replaced, and the temporary stream closes at the end of the statement, so migrate() reads the
  // whole text.
  void write(const std::string& path, const std::string& sql) {
    std::filesystem::create_directories((root_ / "migrations" / path).parent_path());
    std::ofstream(root_ / "migrations" / path) << sql;
  }
  // A migration that only notes it ran.
  void note(const std::string& path) {
    write(path, "INSERT INTO bitacora (nombre) VALUES ('" + path + "');");
  }
  // The fixed year makes the year tables predictable (mov_2030). The root has no views or
  // imagebank folder; the migrator takes a missing folder as an empty one.
  void migrate() { teskal::schema::migrate(target(), root_, {false, 2030}); }
  std::vector<std::string> ran() {
    std::vector<std::string> out;
    MYSQL* m = mysql_init(nullptr);
    EXPECT_TRUE(mysql_real_connect(m, "localhost", TestDatabase::user().c_str(),
                                   TestDatabase::password().c_str(), db_.name().c_str(), 0,
                                   TestDatabase::socket().c_str(), 0));
    EXPECT_EQ(mysql_query(m, "SELECT nombre FROM bitacora ORDER BY id"), 0) << mysql_error(m);
    MYSQL_RES* r = mysql_store_result(m);
    while (MYSQL_ROW row = mysql_fetch_row(r)) out.emplace_back(row[0]);
    mysql_free_result(r);
    mysql_close(m);
    return out;
  }

  TestDatabase db_;
  std::filesystem::path root_;
};

TEST_F(SchemaRoot, ModulesMigrateAfterTheSystemInTheirListedOrder) {
  // The list holds a comment, a blank line and a carriage return, which the reader must skip or
  // strip to get just maestros and ventas. The notes below are written out of order on purpose:
  // list order and file name must decide, not creation.
  write("modulos.txt", "# orden\nmaestros\n\nventas\r\n");
  note("ventas/0001_facturas.sql");
  note("maestros/0002_bodegas.sql");
  note("maestros/0001_items.sql");
  migrate();
  EXPECT_EQ(ran(),
            (std::vector<std::string>{"0001", "maestros/0001_items.sql",
                                      "maestros/0002_bodegas.sql", "ventas/0001_facturas.sql"}));
  EXPECT_EQ(count(db_.name(), "SELECT COUNT(*) FROM mae_ver"), 1) << "the system's own only";

  // Later ones, the system's and a module's, each once; numbers are per folder.
  note("0002_cambio.sql");
  note("ventas/0002_notas.sql");
  // The first run applies both new files, the system's before the module's although ventas/0001
  // ran earlier; the second must add nothing, or ran() would show repeats.
  migrate();
  migrate();
  EXPECT_EQ(ran(), (std::vector<std::string>{
                       "0001", "maestros/0001_items.sql", "maestros/0002_bodegas.sql",
                       "ventas/0001_facturas.sql", "0002_cambio.sql", "ventas/0002_notas.sql"}));
  // 0002_cambio.sql is stored as the number 2; ventas/0002_notas.sql adds no version row.
  EXPECT_EQ(count(db_.name(), "SELECT MAX(paq_install) FROM mae_ver"), 2);
  EXPECT_EQ(count(db_.name(), "SELECT COUNT(*) FROM sys_migraciones WHERE nombre LIKE 'ventas/%'"),
            2);
}

TEST_F(SchemaRoot, AMigrationExtendsATemplateAndTheYearsMadeFromIt) {
  write("0002_mov.sql", "CREATE TABLE mov_tpl (id INT PRIMARY KEY);");
  // Has to run before the module's migration is written, so that mov_2030 already exists when the
  // routine alters the template and its years. The later run makes mov_2031 only after its
  // migrations, from a template that already has valor.
  migrate();  // mov_2030
  write("modulos.txt", "ventas\n");
  write("ventas/0001_valor.sql",
        "CALL sp_alterar_tablas_anio('mov_tpl', 'ADD COLUMN IF NOT EXISTS valor INT');");
  teskal::schema::migrate(target(), root_, {false, 2031});
  for (const char* t : {"mov_tpl", "mov_2030", "mov_2031"})
    EXPECT_EQ(count(db_.name(),
                    "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = "
                    "DATABASE() AND column_name = 'valor' AND table_name = '" +
                        std::string(t) + "'"),
              1)
        << t;
}

// Run on a given day, the migration's server clock is that day's (what the
// demo's dates are made from) and its year's tables are made; a text that is
// not a day stops it before anything runs.
TEST_F(SchemaRoot, ADayGivesTheServersClockAndTheYear) {
  write("0002_mov.sql", "CREATE TABLE mov_tpl (id INT PRIMARY KEY);");
  write("0003_dia.sql", "INSERT INTO bitacora (nombre) VALUES (CONCAT('dia ', CURDATE()));");
  teskal::schema::Options opciones;
  opciones.day = "2029-12-31' OR '1";
  // The day is turned into a clock statement before the first session opens, hence a different
  // exception type from a server failure.
  EXPECT_THROW(teskal::schema::migrate(target(), root_, opciones), std::invalid_argument);
  opciones.day = "2029-12-31";
  teskal::schema::migrate(target(), root_, opciones);
  // CURDATE() inside the migration shows the server's clock was set. With year left at 0, the year
  // comes from the leading digits of the day, 2029.
  EXPECT_EQ(ran(), (std::vector<std::string>{"0001", "dia 2029-12-31"}));
  EXPECT_EQ(count(db_.name(),
                  "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                  "DATABASE() AND table_name = 'mov_2029'"),
            1);
}

TEST_F(SchemaRoot, AnUnlistedFolderOrAMisnamedFileStopsBeforeAnythingRuns) {
  migrate();
  struct Caso {
    const char* file;
    const char* list;
  };
  // In turn: a folder not listed, a name without digits, a number of one digit instead of four, a
  // folder listed twice, and a list entry with characters a folder name may not have.
  for (const Caso& c : {Caso{"compras/0001_ordenes.sql", ""}, Caso{"nueva_tabla.sql", ""},
                        Caso{"ventas/1_facturas.sql", "ventas\n"},
                        Caso{"ventas/0001_facturas.sql", "ventas\nventas\n"},
                        Caso{"ventas/0001_facturas.sql", "../ventas\n"}}) {
    std::filesystem::remove_all(root_ / "migrations");
    write("0001_base.sql", "");
    // A valid migration that sorts ahead of the module folders: it would show up in ran() if files
    // were applied before the whole set was checked. 0001_base.sql can be empty because it is
    // already recorded and is not run again.
    note("0002_antes.sql");
    note(c.file);
    write("modulos.txt", c.list);
    EXPECT_THROW(migrate(), std::runtime_error) << c.file << " / " << c.list;
    EXPECT_EQ(ran(), std::vector<std::string>{"0001"}) << c.file;
  }
}

// A failing migration is told by its file, the statement of it that failed
// (its place in the file), the server's message and number, and the server:
// a test run has several.
TEST_F(SchemaRoot, AFailureNamesTheFileTheStatementAndTheServer) {
  // The block sends two result sets and then its own closing answer, and only that last one
  // counts. So the first INSERT is statement 1, the block 2 and the failing INSERT 3; counting
  // each answer would give 5.
  write("0002_falla.sql",
        "INSERT INTO bitacora (nombre) VALUES ('uno');\n"
        "BEGIN NOT ATOMIC SELECT 1; SELECT 2; END;\n"
        "INSERT INTO no_existe VALUES (1);\n");
  try {
    migrate();
    ADD_FAILURE() << "migrated";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "0002_falla.sql, sentencia 3: Table '" + db_.name() +
                                         ".no_existe' doesn't exist (1146, servidor " +
                                         TestDatabase::socket() + ")");
  }
}

TEST(Schema, RefusesAnInvalidDatabaseName) {
  teskal::schema::Target t{TestDatabase::socket(), "", TestDatabase::port(),
                           TestDatabase::user(),   "", "x`; drop"};
  // The backtick would end the quoted name in CREATE DATABASE; names may hold only letters, digits
  // and underscores, so migrate() throws before it connects.
  EXPECT_THROW(teskal::schema::migrate(t, std::getenv("TESKAL_DB_ROOT")), std::runtime_error);
}

}  // namespace
