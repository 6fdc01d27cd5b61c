// A purchase of goods on the demo company, driven through the forms headless
// as a person drives them: the administrator opens the inventory desk from
// the main menu, chooses purchases and New, enters three lines, changes one
// by double click, removes another and saves. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own: the day runs in a process of its own.
class DiaCompraLineasTest : public DiaTest {};

TEST_F(DiaCompraLineasTest, APurchaseWithLinesAddedChangedAndRemoved) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  auto desk = inventario(*menu, "AMCBCOM");
  ASSERT_TRUE(desk) << mensajes();

  h.script("FRMCOMPRA", [&](Form& f) {
    elegir(f, "CboCom", "CM");
    entrar(f, "TxtIDProvee", "900321457");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    hl::focus(f, "TxtConcepto");
    hl::type(f, "TxtConcepto", "Reposición de aseo");
    lineaDeInventario(f, "AS-001", "10", "8000");
    EXPECT_FALSE(f.combo("CboCom").enabled());
    lineaDeInventario(f, "AS-002", "5", "4000");
    lineaDeInventario(f, "AS-001", "1", "100");
    ASSERT_EQ(f.grid("TABMOV").rows(), 4) << mensajes();

    // The second line: twelve units instead of five. Leaving the product
    // box brought the master's cost: the clerk types the line's again.
    hl::dblClickCell(f, "TABMOV", 2, 1);
    EXPECT_EQ(f.text("TxtCod").text(), "AS-002");
    entrar(f, "TxtCantidad", "12");
    entrar(f, "TxtCosUni", "4000");
    hl::click(f, "CMDMOD");
    EXPECT_EQ(f.grid("TABMOV").value(2, 9), Decimal(48000)) << mensajes();

    // The third goes.
    hl::clickCell(f, "TABMOV", 3, 1);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMDRET");
    EXPECT_EQ(f.grid("TABMOV").rows(), 3);

    hl::chooseIndex(f, "CboPuc", 0);
    entrar(f, "TxtElaboro", "admin");
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', CAST(d.det_cantidad AS SIGNED)) ORDER BY "
            "d.det_id) "
            "FROM movinv_cab_" +
            y + " c JOIN movinv_det_" + y +
            " d ON d.cab_id = c.cab_id WHERE c.cab_tip = 'CM'"
            " AND c.crea_usuario <> 'demo'"),
      "AS-001:10,AS-002:12")
      << mensajes();
  // The supplier is responsible for VAT in the common regime: its 19 % of
  // the 128,000 bought is deductible in the purchase's voucher; every product
  // has the accounts its lines post to, so no line warned of one missing.
  EXPECT_EQ(valor("SELECT SUM(d.lmov_debito) FROM movctb_cab_" + y + " m JOIN movctb_det_" + y +
                  " d ON d.mov_id = m.id JOIN movinv_cab_" + y +
                  " c ON c.cab_id = m.mov_origen_id WHERE m.mov_origen = 'cpr' AND c.cab_tip = "
                  "'CM' AND c.crea_usuario <> 'demo' AND d.lmov_tiplin = 'IV'"),
            "24320.00");
  EXPECT_EQ(mensajes().find("no tiene cuenta"), std::string::npos) << mensajes();
  // The save deletes the capture's work header alone: its two lines stay.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'cpr'"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle_inv"), "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_sel_ser") + valor("SELECT COUNT(*) FROM tmp_sel_lot"),
            "00");
}

}  // namespace
}  // namespace teskal::dia
