// A day on the demo company: the administrator opens the inventory desk from
// the main menu, and from it, by name, the legalisation of consignment
// entries; both demo entries (detergent and coffee) are legalised into the
// main warehouse in one voucher. SQL only reads the results.
#include "common/forms/open_form.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaConsignacionTest : public DiaTest {};

TEST_F(DiaConsignacionTest, LegalisesTheDemosConsignmentEntries) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  auto desk = inventario(*menu);
  ASSERT_TRUE(desk) << mensajes();
  h.script("FRMCONSIGNA", [&](Form& f) {
    EXPECT_EQ(f.combo("CboBod").text().substr(0, 4), "0009");
    EXPECT_EQ(f.combo("CboBod1").text().substr(0, 4), "0001");
    const auto& g = f.grid("VSFlex");
    ASSERT_EQ(g.rows(), 3) << mensajes();
    EXPECT_EQ(g.textMatrix(1, 3), "AS-001");
    EXPECT_EQ(g.textMatrix(2, 3), "CF-001");
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(g.value(r, 8), Decimal(-1)) << "covered by stock";
    elegir(f, "CboCom", "LC");
    EXPECT_FALSE(f.text("TxtNum").enabled());
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  // The desk keeps its legalisation item hidden: the form is opened by name.
  EXPECT_THROW(hl::menu(*desk, "MnuBodCons"), std::logic_error);
  ASSERT_TRUE(common::callForm(*desk, "FRMCONSIGNA", "STOCKDESK")) << mensajes();
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(mensajes(), "");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', d.det_bod, ':', "
                  "d.det_cantidad) ORDER BY d.det_id) FROM movinv_cab_" +
                  y + " c JOIN movinv_det_" + y +
                  " d ON d.cab_id = c.cab_id WHERE c.cab_tip = 'LC' AND c.cab_num = '1'"),
            "AS-001:9:-20.0000,CF-001:9:-10.0000");
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT(d.det_com_leg, d.det_num_leg, ':', "
            "d.det_cantidad_leg) ORDER BY d.det_id) FROM movinv_det_" +
            y + " d JOIN movinv_cab_" + y + " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'EC'"),
      "LC1:20.0000,LC1:10.0000");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'LC'"),
            "2");
}

}  // namespace
}  // namespace teskal::dia
