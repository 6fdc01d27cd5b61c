// Reference data of the master of third parties.
#include <gtest/gtest.h>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Sql;

class TercerosReference : public teskal::testing::DatabaseTest {};

// Exact counts catch rows lost or added in a load, so a change to the reference data must change
// these numbers with it.
TEST_F(TercerosReference, OfficialListsAreLoadedWhole) {
  Sql sql(db().name());
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_dian_rut"), "7");
  // Six of the seven codes begin with O; the order inside GROUP_CONCAT keeps the text fixed.
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(rut_id ORDER BY rut_id) FROM ref_dian_rut "
                      "WHERE rut_id LIKE 'O%'"),
            "O-13,O-15,O-23,O-47,O-48,O-49");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_paises"), "245");
  EXPECT_EQ(
      sql.value("SELECT CONCAT(nombre, '|', iso_alpha2) FROM ref_paises WHERE codigo = '169'"),
      "Colombia|CO");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_zonapostal"), "3679");
  // The first two digits are the department; every department has zones.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_zonapostal WHERE LEFT(zp_cod, 2) <> zp_depto"),
            "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_departamentos d WHERE NOT EXISTS "
                      "(SELECT 1 FROM ref_zonapostal z WHERE z.zp_depto = d.dep_codigo)"),
            "0");
  // The join drops zones whose municipality is not in ref_municipios, and DISTINCT counts a
  // municipality with several zones once.
  EXPECT_EQ(sql.value("SELECT COUNT(DISTINCT m.mun_dane) FROM ref_zonapostal z "
                      "JOIN ref_municipios m ON m.mun_dane = z.zp_muni"),
            "1121");
  // Inferred municipalities stay marked.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_zonapostal WHERE zp_asignacion <> '472'"), "379");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_departamentos WHERE dep_pais <> '169'"), "0");
}

}  // namespace
