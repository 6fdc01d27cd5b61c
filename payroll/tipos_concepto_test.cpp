// The concept kinds' migration on a company that stored the former kinds:
// the single incapacity kind "INC" and a concept of kind "VAC".
#include <gtest/gtest.h>

#include <string>

#include "payroll/nomina_fixture.h"
#include "tests/support/routines.h"

namespace teskal::payroll {
namespace {

class TiposConceptoTest : public NominaTest {
 protected:
  std::string lista(const std::string& sql) {
    return valor("SELECT IFNULL(GROUP_CONCAT(x ORDER BY x SEPARATOR ' '), '') FROM (" + sql +
                 ") t");
  }
};

// Incapacities, bands and accounts of "INC" become "INCAG" (a year that has
// INCAG bands already keeps its own), a concept's "VAC" becomes "PPVAC" with
// its accounts copied, the provision's "VAC" rows stay; run twice, the same.
TEST_F(TiposConceptoTest, LaMigracionLlevaLosTiposAnterioresALosDeLasNovedades) {
  root().execute("INSERT IGNORE INTO ref_nom_tipos (tnom_tip, tnom_nom) VALUES ('INC', 'x')");
  root().execute("UPDATE nom_mae_conc SET nconc_tnom = 'INC' WHERE empresa = 1 AND nconc_cod = 70");
  root().execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
      "nconc_cta, nconc_valbase) VALUES (1, 80, 'VACACIONES', 'VAC', '+', '510539', 1)");
  root().execute(
      "INSERT INTO nom_mae_ctbcen (empresa, cen_cod, cen_tnom, cen_ctb_deb, cen_ctb_cre) "
      "VALUES (1, '10', 'INC', '510599', '')");
  root().execute(
      "INSERT INTO nom_fijos_incap (empresa, ano, inc_id, inc_tipo, inc_dia_desde, "
      "inc_dia_hasta, inc_pct_pago) VALUES (1, 2024, 91, 'INC', 1, 2, 100), "
      "(1, 2025, 92, 'INC', 1, 2, 100), (1, 2025, 93, 'INCAG', 1, 2, 66.67)");
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    teskal::testing::runMigration(root(), "payroll/0125_tipos_concepto.sql");
    EXPECT_EQ(lista("SELECT CONCAT(nconc_cod, nconc_tnom) AS x FROM nom_mae_conc "
                    "WHERE empresa = 1 AND nconc_cod IN (70, 80)"),
              "70INCAG 80PPVAC");
    EXPECT_EQ(lista("SELECT CONCAT(ano, inc_tipo, inc_id) AS x FROM nom_fijos_incap "
                    "WHERE empresa = 1 AND inc_id >= 91"),
              "2024INCAG91 2025INC92 2025INCAG93");
    EXPECT_EQ(lista("SELECT CONCAT(cen_cod, cen_tnom, cen_ctb_deb) AS x FROM nom_mae_ctbcen "
                    "WHERE empresa = 1 AND cen_tnom IN ('INC', 'INCAG', 'VAC', 'PPVAC')"),
              "10INCAG510599 10PPVAC510539 10VAC510539 20PPVAC510539 20VAC510539");
    // "INC" is still a 2025 band's kind, so the reference keeps it.
    EXPECT_EQ(lista("SELECT tnom_tip AS x FROM ref_nom_tipos WHERE tnom_tip IN ('INC', 'INCAG', "
                    "'PPVAC', 'SUELD')"),
              "INC INCAG PPVAC SUELD");
  }
}

}  // namespace
}  // namespace teskal::payroll
