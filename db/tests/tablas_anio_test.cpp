// Per-year tables: made from their templates, and templates extended with
// every year already made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

using teskal::dbtest::kSignal;

// Every test starts from the same tables, because SetUp drops and rebuilds them: a template, two
// years made from it and four decoy tables. The tests then call the procedures and read the result
// from information_schema.
class TablasAnio : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    // mov_2026 is dropped too although SetUp does not make it: a copy left by an earlier test
    // would already have the column valor and hide whether the template passed it on.
    for (const char* t : {"mov_tpl", "mov_2024", "mov_2025", "mov_2026", "mov_20245", "mov_abcd",
                          "movx_2024", "otro_mov_2024"})
      sql.run(std::string("DROP TABLE IF EXISTS ") + t);
    sql.rows("CREATE TABLE mov_tpl (id INT PRIMARY KEY)");
    sql.rows("CALL sp_crear_tablas_anio(2024)");
    sql.rows("CALL sp_crear_tablas_anio(2025)");
    // Names like a year table's that are not.
    for (const char* t : {"mov_20245", "mov_abcd", "movx_2024", "otro_mov_2024"})
      sql.rows(std::string("CREATE TABLE ") + t + " (id INT)");
  }
  // A table that does not exist also counts 0, so a false answer does not prove that the table is
  // there.
  bool hasColumn(const std::string& table, const std::string& column) {
    return sql.value("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = " +
                     sql.quote(db().name()) + " AND table_name = " + sql.quote(table) +
                     " AND column_name = " + sql.quote(column)) == "1";
  }
  Sql sql{db().name()};
};

TEST_F(TablasAnio, AChangeToATemplateReachesEveryYearMadeAndToCome) {
  const std::string cambio =
      "CALL sp_alterar_tablas_anio('mov_tpl', "
      "'ADD COLUMN IF NOT EXISTS valor DECIMAL(18,2) NOT NULL DEFAULT 0')";
  sql.rows(cambio);
  sql.rows(cambio);  // written with IF NOT EXISTS, it runs again harmlessly
  for (const char* t : {"mov_tpl", "mov_2024", "mov_2025"}) EXPECT_TRUE(hasColumn(t, "valor")) << t;
  // Each decoy misses the pattern in one way: five digits, letters for the year, a longer prefix,
  // or text before mov_.
  for (const char* t : {"mov_20245", "mov_abcd", "movx_2024", "otro_mov_2024"})
    EXPECT_FALSE(hasColumn(t, "valor")) << t;
  sql.rows("CALL sp_crear_tablas_anio(2026)");
  EXPECT_TRUE(hasColumn("mov_2026", "valor"));
}

TEST_F(TablasAnio, OnlyATemplateOfThisDatabaseIsAltered) {
  // A year's table, names without the template suffix, a template that does not exist, and a name
  // with a backtick that sql.quote passes whole as one string.
  for (const char* nombre :
       {"mov_2024", "usuarios", "mov", "nada_tpl", "mov_tpl`; DROP TABLE x; -- "}) {
    EXPECT_EQ(sql.run(std::string("CALL sp_alterar_tablas_anio(") + sql.quote(nombre) +
                      ", 'ADD COLUMN IF NOT EXISTS z INT')"),
              kSignal)
        << nombre;
    EXPECT_NE(sql.error().find("No existe la plantilla de tablas por año"), std::string::npos);
  }
  EXPECT_FALSE(hasColumn("usuarios", "z"));
  EXPECT_FALSE(hasColumn("mov_2024", "z"));
}

// cab_bod2 holds a header's id: past a SMALLINT's 65,535 on the template and
// on a year made before its widening (its migration run again here).
TEST_F(TablasAnio, TheValidationMarkHoldsAHeadersIdPast65535) {
  sql.rows("CALL sp_crear_tablas_anio(2026)");
  // Narrowing the column again puts 2026 in the state of a year made before the widening.
  sql.rows(
      "ALTER TABLE movinv_cab_2026 MODIFY COLUMN cab_bod2 SMALLINT UNSIGNED NOT NULL DEFAULT 0");
  std::ifstream in(std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "migrations" / "sales" /
                   "0196_validacion_id_ancho.sql");
  std::stringstream texto;
  texto << in.rdbuf();
  const std::string t = texto.str();
  // The statement runs from the first "CALL " to the end of the file, less the closing semicolon
  // and blanks, so the migration must hold no earlier "CALL " and nothing after its call.
  std::string llamada = t.substr(t.find("CALL "));
  llamada.erase(llamada.find_last_not_of(" \n;") + 1);
  EXPECT_EQ(sql.run(llamada), 0u);
  for (const char* tabla : {"movinv_cab_tpl", "movinv_cab_2024", "movinv_cab_2026"}) {
    EXPECT_EQ(sql.value(std::string("SELECT COLUMN_TYPE FROM information_schema.columns WHERE "
                                    "table_schema = DATABASE() AND table_name = '") +
                        tabla + "' AND column_name = 'cab_bod2'"),
              "int(10) unsigned")
        << tabla;
  }
  // 70000 does not fit a SMALLINT UNSIGNED; reading it back also shows that it was not cut to
  // 65535.
  EXPECT_EQ(sql.run("INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_bod2) "
                    "VALUES (1, 'EP', '65536', '2026-01-01', 70000)"),
            0u)
      << sql.error();
  EXPECT_EQ(sql.value("SELECT cab_bod2 FROM movinv_cab_2026 WHERE cab_num = '65536'"), "70000");
}

}  // namespace
