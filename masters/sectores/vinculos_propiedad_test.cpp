// The owner and tenant link kinds: a fresh database has them at 6 and 7 with
// the engineers moved aside, and the move, run on links already made, keeps
// every engineer an engineer.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/recordset.h"
#include "tests/support/routines.h"
#include "tests/support/session_test.h"

namespace teskal::masters {
namespace {

class VinculosPropiedadTest : public teskal::testing::SessionTest {
 protected:
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // The migration's statements, one by one, as the migrator runs its file.
  void migrar() { teskal::testing::runMigration(root(), "masters/0342_vinculos_propiedad.sql"); }
  std::string kinds() {
    return valor(
        "SELECT GROUP_CONCAT(vinc_id, ':', vinc_nombre ORDER BY vinc_id) FROM "
        "ref_tervinculos");
  }
};

TEST_F(VinculosPropiedadTest, OwnersAndTenantsTakeSixAndSevenAndEngineersKeepTheirLinks) {
  EXPECT_EQ(kinds(),
            "1:Accionista,2:Empleado,5:Vendedor,6:Propietario,7:Arrendatario,8:Ingeniero,17:EPS,"
            "18:Fondo de Pensiones,19:Fondo de Cesantías,25:Mandante");

  // A database of before the move: engineers at 6 with their links, another
  // kind of the user's at 7.
  root().execute("DELETE FROM tervinculo");
  root().execute("DELETE FROM ref_tervinculos WHERE vinc_id >= 6");
  root().execute("INSERT INTO ref_tervinculos VALUES (6, 'Ingeniero'), (7, 'Auditor')");
  root().execute("INSERT INTO tervinculo VALUES (100, 6), (100, 5), (200, 7), (300, 6)");
  migrar();
  EXPECT_EQ(
      kinds(),
      "1:Accionista,2:Empleado,5:Vendedor,6:Propietario,7:Arrendatario,8:Ingeniero,9:Auditor");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(tvinc_terid, ':', vinc_nombre ORDER BY tvinc_terid, "
                  "vinc_nombre) FROM tervinculo JOIN ref_tervinculos ON vinc_id = tvinc_vincid"),
            "100:Ingeniero,100:Vendedor,200:Auditor,300:Ingeniero");
  // Run again, nothing moves.
  migrar();
  EXPECT_EQ(
      kinds(),
      "1:Accionista,2:Empleado,5:Vendedor,6:Propietario,7:Arrendatario,8:Ingeniero,9:Auditor");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tervinculo WHERE tvinc_vincid IN (6, 7)"), "0");
}

}  // namespace
}  // namespace teskal::masters
