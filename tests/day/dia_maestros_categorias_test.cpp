// A day in the masters browser's special categories on the demo company: the
// administrator opens "Maestros" from the main menu, lists the other taxes,
// the tax forms, the production states by family and the condominium's units
// by zone, opens an other tax in its form and deletes a tax form with its
// lines. SQL only reads the results.
#include <algorithm>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own.
class DiaMaestrosEspecialesTest : public DiaTest {
 protected:
  static std::vector<std::string> codigos(const Form& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("TAB-MAE");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, 0));
    return r;
  }
};

TEST_F(DiaMaestrosEspecialesTest, ListsOpensAndDeletesTheSpecialMasters) {
  auto menu = ingresar();
  hl::menu(*menu, "MNU-MAESTRO");
  auto mae = abierto("FRMMAE");
  ASSERT_TRUE(mae);
  using V = std::vector<std::string>;

  hl::click(*mae, "AMCButton30");
  EXPECT_EQ(mae->label("LBL-MAE").caption(), "TRIBUTOS");
  EXPECT_EQ(codigos(*mae), (V{"01", "02"}));

  // The other tax opens in its own form with its code.
  std::string mostrado;
  h.script("FRMMAETRIBUTO", [&mostrado](Form& f) {
    mostrado = f.text("TXT-COD").text();
    f.close();
  });
  hl::dblClickCell(*mae, "TAB-MAE", 2, 0);
  EXPECT_EQ(mostrado, "02");

  hl::click(*mae, "AMCButton26");
  EXPECT_EQ(mae->label("LBL-MAE").caption(), "ESTADOS DE PRODUCCION");
  elegir(*mae, "CBO-CAT", "CAFETERÍA");
  EXPECT_EQ(codigos(*mae), (V{"1", "2", "3"}));
  elegir(*mae, "CBO-CAT", "ASEO Y LIMPIEZA");
  EXPECT_EQ(codigos(*mae), (V{"1", "2", "4", "5"}));

  hl::click(*mae, "AMCButton24");
  elegir(*mae, "CBO-CAT", "NORTE", 50);
  EXPECT_EQ(mae->label("LBL-MAE").caption(), "INMUEBLES");
  EXPECT_EQ(codigos(*mae), (V{"N-101", "N-501", "N-502", "NORTE1001", "NORTE1002", "NORTE2001"}));
  hl::click(*mae, "AMCButton23");
  EXPECT_EQ(codigos(*mae), (V{"DP", "LC30", "OF60", "PQ"}));

  // The tax form goes with its lines and their accounts; the company's other
  // forms and formats stay.
  hl::click(*mae, "AMCButton25");
  const V formas = codigos(*mae);
  const auto fila = std::find(formas.begin(), formas.end(), "350");
  ASSERT_NE(fila, formas.end());
  hl::clickCell(*mae, "TAB-MAE", static_cast<int>(fila - formas.begin()) + 1, 0);
  const std::size_t antes = h.messages.size();
  h.answers.push_back(forms::mb::kYes);
  hl::click(*mae, "AMCButton8");
  EXPECT_EQ(mensajes(antes), "[Está seguro de Borrar el registro ?] ");
  EXPECT_EQ(mae->grid("TAB-MAE").rows(), static_cast<int>(formas.size()));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_trib_cab WHERE empresa = 1"),
            std::to_string(formas.size() - 1));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_trib_cab WHERE trib_id = 350"), "0");
  // The form goes alone: its lines and their accounts stay under its id.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_trib_det WHERE trib_id = 350"), "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_trib_cta WHERE dtrib_id IN (3501, 3502)"), "2");
  mae->close();
}

}  // namespace
}  // namespace teskal::dia
