// A receipt of goods from a supplier on the demo company, driven through the forms headless
// as a person drives them: the administrator opens the inventory desk from
// the main menu, chooses other receipts and New, enters a plain line and a
// line of a lot product (its lot typed in the lot capture), changes the
// first by double click and saves. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaEntradaTest : public DiaTest {};

TEST_F(DiaEntradaTest, AReceiptWithALotLineIsSaved) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  auto desk = inventario(*menu, "AMCBENT");
  ASSERT_TRUE(desk) << mensajes();

  // The lot capture, as the user fills it: one lot for the four gallons.
  h.script("FRMELOTES", [&](Form& f) {
    hl::click(f, "CMDADD");
    ASSERT_TRUE(hl::editCell(f, "VsFlexLote", 1, 0, "VB-0425"));
    ASSERT_TRUE(hl::editCell(f, "VsFlexLote", 1, 1, y + "0101"));
    ASSERT_TRUE(hl::editCell(f, "VsFlexLote", 1, 2, std::to_string(std::stoi(y) + 2) + "0101"));
    ASSERT_TRUE(hl::editCell(f, "VsFlexLote", 1, 3, "4"));
    hl::click(f, "CMD-SALVAR");
  });
  h.script("FRMENTRADA", [&](Form& f) {
    elegir(f, "CboCom", "EA");
    entrar(f, "TxtIDProvee", "900321457");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    hl::focus(f, "TxtConcepto");
    hl::type(f, "TxtConcepto", "Sobrante del conteo de bodega");
    lineaDeInventario(f, "AS-001", "2");
    lineaDeInventario(f, "AS-010", "4");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();

    // The first line: three units instead of two.
    cargarPrimeraLinea(f);
    EXPECT_EQ(f.text("TxtCod").text(), "AS-001");
    entrar(f, "TxtCantidad", "3");
    // Leaving the product box checked it again: the warehouse is asked anew.
    EXPECT_EQ(f.text("TxtBod").text(), "");
    entrar(f, "TxtBod", "1");
    hl::click(f, "CMDMOD");
    EXPECT_EQ(f.grid("TABMOV").value(1, 5), Decimal(3)) << mensajes();

    entrar(f, "TxtElaboro", "admin");
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', CAST(d.det_cantidad AS SIGNED), ':', "
                  "d.det_bod) ORDER BY d.det_id) FROM movinv_cab_" +
                  y + " c JOIN movinv_det_" + y +
                  " d ON d.cab_id = c.cab_id WHERE c.cab_tip = 'EA' AND c.cab_comenta = "
                  "'Sobrante del conteo de bodega'"),
            "AS-001:3:1,AS-010:4:1");
  EXPECT_EQ(
      valor("SELECT CONCAT(l.lot_lote, ':', CAST(l.lot_cantidad AS SIGNED)) FROM movinv_lot_" + y +
            " l JOIN movinv_det_" + y + " d ON d.det_id = l.det_id WHERE d.det_cod = 'AS-010'"),
      "VB-0425:4");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'ent'"), "0");
}

}  // namespace
}  // namespace teskal::dia
