// The masters of the search form and the validation routines, the movement
// templates, the capture work tables and their database routines.
#include <gtest/gtest.h>

#include <string>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Sql;

// Checks the migrated schema by running SQL on it: the keys and limits of the masters, the seeded
// lists, the party views, a year's tables, and the date and account routines. Each test opens its
// own Sql, where run gives the server's error number (0 for success) and value or rows give
// results as text. No test deletes what it inserts, so a new one should use companies, codes and
// tax ids that the others do not.
class Maestros : public teskal::testing::DatabaseTest {};

TEST_F(Maestros, EveryMasterIsUniqueByCompanyAndCode) {
  Sql sql(db().name());
  // Each pair is a table and the columns that make its key. The insert names those columns alone,
  // so the test also needs every other column to do without a value.
  const std::pair<const char*, const char*> masters[] = {{"mae_centros", "(empresa, cod)"},
                                                         {"mae_proyectos", "(empresa, cod)"},
                                                         {"mae_zonas", "(empresa, cod)"},
                                                         {"mae_iva", "(empresa, cod)"},
                                                         {"mae_ico", "(empresa, cod)"},
                                                         {"mae_prod_fam", "(empresa, cod)"},
                                                         {"mae_prod_gru", "(empresa, cod)"},
                                                         {"mae_prod_sub", "(empresa, cod)"},
                                                         {"mae_productos", "(empresa, art_codigo)"},
                                                         {"mae_comprobantes", "(empresa, com_cod)"},
                                                         {"mae_sucursales", "(empresa, cod)"},
                                                         {"mae_bodegas", "(empresa, cod)"}};
  for (const auto& [table, key] : masters) {
    // A warehouse code is a number, so 'A1' would not do for mae_bodegas.
    const std::string values = std::string(table) == "mae_bodegas" ? "(7, 12)" : "(7, 'A1')";
    const std::string insert =
        std::string("INSERT INTO ") + table + " " + key + " VALUES " + values;
    // The same statement runs twice. The first run has to succeed, so that the 1062 of the second
    // can be put down to the row just stored.
    EXPECT_EQ(sql.run(insert), 0u) << table << ": " << sql.error();
    EXPECT_EQ(sql.run(insert), 1062u) << table;  // duplicate key
  }
  // The chart's key includes the year: account 1105 is refused twice in 2026 but accepted again in
  // 2027.
  EXPECT_EQ(sql.run("INSERT INTO mae_puc (empresa, puc_ano, puc_cod) VALUES (7, 2026, '1105')"),
            0u);
  EXPECT_EQ(sql.run("INSERT INTO mae_puc (empresa, puc_ano, puc_cod) VALUES (7, 2026, '1105')"),
            1062u);
  EXPECT_EQ(sql.run("INSERT INTO mae_puc (empresa, puc_ano, puc_cod) VALUES (7, 2027, '1105')"),
            0u);
  // A code typed with trailing blanks is the same code.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM mae_zonas WHERE empresa = 7 AND cod = 'A1   '"), "1");
}

TEST_F(Maestros, TaxIdsAndWarehouseCodesKeepTheirWidths) {
  Sql sql(db().name());
  // The largest tax id has 14 digits and the largest warehouse code 4. One more than either must
  // be refused, not cut to fit.
  EXPECT_EQ(sql.run("INSERT INTO mae_terceros (TER_NIT) VALUES (99999999999999)"), 0u);
  EXPECT_NE(sql.run("INSERT INTO mae_terceros (TER_NIT) VALUES (100000000000000)"), 0u);
  EXPECT_EQ(sql.run("INSERT INTO mae_bodegas (empresa, cod) VALUES (1, 9999)"), 0u);
  EXPECT_NE(sql.run("INSERT INTO mae_bodegas (empresa, cod) VALUES (1, 10000)"), 0u);
}

TEST_F(Maestros, LinkKindsAreSeeded) {
  Sql sql(db().name());
  // Ids 5 and 2 are pinned by number, while 'Ingeniero' is looked up by name with no id assumed.
  EXPECT_EQ(sql.value("SELECT vinc_nombre FROM ref_tervinculos WHERE vinc_id = 5"), "Vendedor");
  EXPECT_EQ(sql.value("SELECT vinc_nombre FROM ref_tervinculos WHERE vinc_id = 2"), "Empleado");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_tervinculos WHERE vinc_nombre = 'Ingeniero'"), "1");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_av_aeropuertos"), "0");
}

TEST_F(Maestros, TheViewsGiveThePartyWithItsTownAndLinks) {
  Sql sql(db().name());
  // The second party has blank town codes, to show that the view still lists it.
  sql.rows(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DEPTO, TER_MUNI) VALUES "
      "(800197268, 'ANA GOMEZ', '11', '001'), (900123456, 'SIN MUNICIPIO', '', '')");
  sql.rows("INSERT INTO tervinculo VALUES (800197268, 5)");
  sql.rows(
      "INSERT INTO tervinculo SELECT 800197268, vinc_id FROM ref_tervinculos "
      "WHERE vinc_nombre = 'Ingeniero'");
  EXPECT_EQ(sql.value("SELECT mun_nombre FROM vterceros WHERE ter_nit = 800197268"),
            "BOGOTÁ, D.C.");
  // The brackets make an empty name visible as [], and a NULL name would turn the whole CONCAT
  // into NULL.
  EXPECT_EQ(
      sql.value("SELECT CONCAT('[', mun_nombre, ']') FROM vterceros WHERE ter_nit = 900123456"),
      "[]");
  // The view is read without a filter, so a link added by another test would change the count. The
  // order expects the id of 'Ingeniero' to be above 5.
  const auto& links = sql.rows(
      "SELECT tvinc_vincid, vinc_nombre, TER_NOMBRE FROM vtercerosvinc ORDER BY tvinc_vincid");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0], (std::vector<std::string>{"5", "Vendedor", "ANA GOMEZ"}));
  EXPECT_EQ(links[1][1], "Ingeniero");
}

TEST_F(Maestros, TheYearTablesComeFromTheTemplates) {
  Sql sql(db().name());
  sql.rows("CALL sp_crear_tablas_anio(2024)");
  // Selecting named columns from the new table fails if one is absent, so no rows are needed.
  EXPECT_EQ(sql.run("SELECT det_cod, det_bod, det_cantidad_leg, det_desc_val FROM movinv_det_2024"),
            0u);
  EXPECT_EQ(sql.run("SELECT cab_tip, cab_estado, cab_fec FROM movinv_cab_2024"), 0u);
  // The statistics view has one row per indexed column, so 2 means one index over two columns.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = "
                      "DATABASE() AND table_name = 'movinv_det_2024' AND index_name = "
                      "'ix_movinv_det_producto'"),
            "2");
}

TEST_F(Maestros, DueDatesCountCalendarDays) {
  Sql sql(db().name());
  // From 31 January, 30 days reach 1 March in 2024, as February has 29 days, and 2 March in 2023.
  // A date that does not exist gives NULL, shown as text by the IFNULL.
  const struct {
    const char* fecha;
    const char* dias;
    const char* esperado;
  } cases[] = {
      {"2024/01/31", "30", "20240301"},  // leap year
      {"2023/01/31", "30", "20230302"}, {"2024/12/15", "0", "20241215"},
      {"2024/12/15", "30", "20250114"}, {"2024/02/30", "1", "NULL"},  // impossible date
  };
  for (const auto& c : cases)
    EXPECT_EQ(sql.value(std::string("SELECT IFNULL(Teskalfcalfecvence('") + c.fecha + "', " +
                        c.dias + ", 'n'), 'NULL')"),
              c.esperado)
        << c.fecha << " + " << c.dias;
}

TEST_F(Maestros, LotExpiryAddsTheShelfLifeToTheProductionDate) {
  Sql sql(db().name());
  // Dates are taken with slashes or dashes and returned with dashes. The days are spliced in
  // without quotes, so "NULL" there is an SQL NULL and gives NULL back.
  const struct {
    const char* fecha;
    const char* dias;
    const char* esperado;
  } cases[] = {
      {"2024/03/05", "30", "2024-04-04"}, {"2024/02/28", "1", "2024-02-29"},  // leap year
      {"2024-12-31", "1", "2025-01-01"},  {"2024/03/05", "0", "2024-03-05"},
      {"2024/02/30", "1", "NULL"},        {"2024/03/05", "NULL", "NULL"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sql.value(std::string("SELECT IFNULL(teskalfsumadias('") + c.fecha + "', " + c.dias +
                        "), 'NULL')"),
              c.esperado)
        << c.fecha << " + " << c.dias;
}

TEST_F(Maestros, ProductAccountsComeFromTheFamilyAndTheYearsChart) {
  Sql sql(db().name());
  sql.rows(
      "INSERT INTO mae_prod_fam (empresa, cod, puc_compra, puc_ret_renta, puc_ingreso, "
      "puc_ant_ica) VALUES (1, 'F1', '143505', '236540', '413524', '135518')");
  // P2 names a family that does not exist, for the empty result checked at the end.
  sql.rows(
      "INSERT INTO mae_productos (empresa, art_codigo, art_fam) VALUES (1, 'P1', 'F1'), "
      "(1, 'P2', 'SINFAM')");
  // The chart holds the codes padded with zeros to 20 characters while the family holds them
  // short, so the routine has to match the two forms. The 2025 row, at 3.5, would show up if the
  // year were ignored.
  sql.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_por, puc_base) VALUES "
      "(1, 2026, RPAD('236540', 20, '0'), 2.5, 1344000), (1, 2025, RPAD('236540', 20, '0'), 3.5, "
      "0),"
      "(1, 2026, RPAD('135518', 20, '0'), 0.966, 0)");
  const auto& r = sql.rows("CALL sp_cuentas_art(1, 2026, 'P1')");
  ASSERT_EQ(r.size(), 1u);
  // Results are read by position below, so the number of columns and the two end names are pinned
  // first.
  ASSERT_EQ(sql.columns().size(), 27u);
  EXPECT_EQ(sql.columns()[0], "puc_compra");
  EXPECT_EQ(sql.columns()[26], "puc_fab_pt");
  EXPECT_EQ(r[0][0], "143505");
  EXPECT_EQ(r[0][3], "236540");
  EXPECT_EQ(r[0][4], "2.500");
  EXPECT_EQ(r[0][9], "1344000.00");
  EXPECT_EQ(r[0][10], "413524");
  EXPECT_EQ(r[0][20], "0.966");
  // An account the family leaves blank gives a rate of zero, not NULL.
  EXPECT_EQ(r[0][6], "0.000");  // no VAT withholding account
  // A product without a family row, like an unknown product, gives no row at all.
  EXPECT_TRUE(sql.rows("CALL sp_cuentas_art(1, 2026, 'P2')").empty());
  EXPECT_TRUE(sql.rows("CALL sp_cuentas_art(1, 2026, 'NOEXISTE')").empty());
}

}  // namespace
