// Per-year tables: made from their templates, and templates extended with
// every year already made.
#include <gtest/gtest.h>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

using teskal::dbtest::kSignal;

class TablasAnio : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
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
  for (const char* t : {"mov_20245", "mov_abcd", "movx_2024", "otro_mov_2024"})
    EXPECT_FALSE(hasColumn(t, "valor")) << t;
  sql.rows("CALL sp_crear_tablas_anio(2026)");
  EXPECT_TRUE(hasColumn("mov_2026", "valor"));
}

TEST_F(TablasAnio, OnlyATemplateOfThisDatabaseIsAltered) {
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

}  // namespace
