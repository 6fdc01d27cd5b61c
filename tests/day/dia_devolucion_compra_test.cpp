// A purchase return on the demo company, driven through the forms headless as
// a person drives it: the administrator opens the inventory desk from the
// main menu, chooses purchase returns and New, names the stationery supplier,
// picks its purchase of this month, returns part of two lines and saves; the
// return prints without a question; a second return of that purchase offers
// only what is left of it. SQL only reads the results.
#include "tests/day/dia_fixture.h"
#include "tests/support/report_program_test.h"

namespace teskal::dia {
namespace {

class DiaDevolucionCompraTest : public DiaTest {};

TEST_F(DiaDevolucionCompraTest, PartOfAPurchaseGoesBackToTheSupplier) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  auto desk = inventario(*menu, "AMCBDCOMP");
  ASSERT_TRUE(desk) << mensajes();

  h.script("FRMDEVCOMPR", [&](Form& f) {
    elegir(f, "CboCom", "DC");
    EXPECT_EQ(f.check("ChkNumAuto").value(), 1);
    entrar(f, "TxtIDCliente", "830114562");
    hl::focus(f, "TxtConcepto");
    hl::type(f, "TxtConcepto", "Resmas con humedad");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "PAPELERÍA Y SUMINISTROS LA 19 LTDA");
    elegir(f, "CboFac", "FV    LA19-3304");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();
    hl::editCell(f, "TABMOV", 1, 6, "5");  // 5 reams of 20 at 9,000
    hl::editCell(f, "TABMOV", 2, 6, "2");  // 2 packs of coffee of 10 at 14,800
    // 74,600 of goods; both rates' VAT on one account make one VAT line, at
    // its first row's 19 %: 14,174; 2.5 % withheld at source and 15 % of the
    // VAT withheld, the purchase having withheld.
    EXPECT_EQ(f.text("TXTSUBTOT").value(), Decimal(74600));
    EXPECT_EQ(f.text("TXTTOTIVA").value(), Decimal(14174));
    elegir(f, "CboPuc", "PROVEEDORES NACIONALES");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', CAST(d.det_cantidad AS SIGNED)) "
                  "ORDER BY d.det_id) FROM movinv_cab_" +
                  y + " c JOIN movinv_det_" + y +
                  " d ON d.cab_id = c.cab_id WHERE c.cab_tip = 'DC' AND c.cab_ctrl_num = "
                  "'LA19-3304'"),
            "PA-001:-5,CF-001:-2")
      << mensajes();
  EXPECT_EQ(valor("SELECT SUM(d.lmov_debito) - SUM(d.lmov_credito) FROM movctb_cab_" + y +
                  " c JOIN movctb_det_" + y +
                  " d ON d.mov_id = c.id WHERE c.mov_origen = 'dvc' AND c.mov_tipo = 'DC'"),
            "0.00");
  EXPECT_FALSE(impresion.llamada().empty()) << mensajes();

  // A second return of the same purchase is bounded by what it invoiced, as
  // the first.
  h.script("FRMDEVCOMPR", [&](Form& f) {
    elegir(f, "CboCom", "DC");
    entrar(f, "TxtIDCliente", "830114562");
    elegir(f, "CboFac", "FV    LA19-3304");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();
    hl::editCell(f, "TABMOV", 1, 6, "21");
    EXPECT_EQ(f.grid("TABMOV").value(1, 6), Decimal(20));
    EXPECT_EQ(h.messages.back().text,
              "La cantidad a devolver debeser menor o igual a la cantidad facturada");
    h.answers.push_back(mb::kYes);  // leave without saving it
    hl::closeBox(f);
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
}

}  // namespace
}  // namespace teskal::dia
