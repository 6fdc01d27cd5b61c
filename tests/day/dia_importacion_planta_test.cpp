// The batch-plant import on the demo company, driven through the forms
// headless as a person drives them: the administrator opens "Producción y
// Fabricación" from the main menu, "Importar ODP Velmoris" from its menu,
// reads the demo's plant workbook, types the times of a dispatch and the
// product of the one whose formula the company does not make, and keeps
// them provisionally; read again, the workbook brings them back. SQL only
// reads the results.
#include <cstdlib>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own.
class DiaImportacionPlantaTest : public DiaTest {
 protected:
  static std::string libro() {
    return (fs::path(std::getenv("TESKAL_DB_ROOT")) / "demo" / "remisiones_planta.xls").string();
  }
};

TEST_F(DiaImportacionPlantaTest, TheDemoWorkbookIsReadAndItsValuesKept) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-PRODUCCION");
  auto fab = abierto("FRMFAB");
  ASSERT_TRUE(fab) << mensajes();

  const auto remisiones = [](const Form& f) {
    std::string r;
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      r += (i > 1 ? "," : "") + g.textMatrix(i, 1) + ":" + g.textMatrix(i, 10);
    return r;
  };
  h.script("FRMIMPOR", [&](Form& f) {
    h.files.push_back(libro());
    hl::click(f, "CMD-EXCEL");
    // The cancelled dispatch is left out; the 5000 PSI has no product.
    EXPECT_EQ(remisiones(f), "PL-2401:CR-3000,PL-2402:CR-4000,PL-2404:CR-3000,PL-2405:")
        << mensajes();
    EXPECT_TRUE(f.button("CMD-SALVAR").enabled());
    hl::clickCell(f, "TABMOV", 1, 1);
    EXPECT_EQ(f.grid("TABMOV1").rows(), 4);
    EXPECT_EQ(f.grid("TABMOV2").textMatrix(4, 1), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 12, "07:15"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 13, "07:55"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 4, 10, "CR-4000"));
    EXPECT_EQ(f.grid("TABMOV").textMatrix(4, 11), "CONCRETO");
    hl::click(f, "CMD-DISK");
  });
  hl::menu(*fab, "MnuImportaVelm");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(':', id_xls, num_rem, codteskal, hor_sal, "
                  "hor_ent) ORDER BY id_xls) FROM tmp_fab_importa WHERE empresa = 1"),
            "101:PL-2401:CR-3000:07:15:07:55,102:PL-2402:CR-4000::,104:PL-2404:CR-3000::,"
            "105:PL-2405:CR-4000::");

  // Opened again, the same workbook comes back with what was kept.
  h.script("FRMIMPOR", [&](Form& f) {
    h.files.push_back(libro());
    hl::click(f, "CMD-EXCEL");
    EXPECT_EQ(remisiones(f), "PL-2401:CR-3000,PL-2402:CR-4000,PL-2404:CR-3000,PL-2405:CR-4000");
    EXPECT_EQ(f.grid("TABMOV").textMatrix(1, 13), "07:55");
  });
  hl::menu(*fab, "MnuImportaVelm");
  EXPECT_EQ(h.pendingScripts(), 0);
}

}  // namespace
}  // namespace teskal::dia
