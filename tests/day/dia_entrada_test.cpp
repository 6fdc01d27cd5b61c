// A receipt of goods from a supplier on the demo company, driven through the forms headless
// as a person drives them: the administrator opens the inventory desk from
// the main menu, chooses other receipts and New, enters a plain line and a
// line of a lot product (its lot typed in the lot capture), changes the
// first by double click and saves. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaEntradaTest : public DiaTest {
 protected:
  static void linea(Form& f, const char* codigo, const char* cantidad) {
    entrar(f, "TxtCod", codigo);
    entrar(f, "TxtCantidad", cantidad);
    entrar(f, "TxtBod", "1");
    hl::focus(f, "TxtConc");
    hl::click(f, "CMDADD");
  }
};

TEST_F(DiaEntradaTest, AReceiptWithALotLineIsSaved) {
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  h.messages.clear();
  const std::string y = anio();

  hl::click(*menu, "CMD-MOVINV");
  auto desk = abierto("FRMINV");
  ASSERT_TRUE(desk) << mensajes();
  hl::click(*desk, "AMCBENT");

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
    linea(f, "AS-001", "2");
    linea(f, "AS-010", "4");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();

    // The first line: three units instead of two.
    hl::clickCell(f, "TABMOV", 2, 1);
    hl::clickCell(f, "TABMOV", 1, 1);
    hl::dblClickCell(f, "TABMOV", 1, 1);
    EXPECT_EQ(f.text("TxtCod").text(), "AS-001");
    entrar(f, "TxtCantidad", "3");
    hl::click(f, "CMDMOD");
    EXPECT_EQ(f.grid("TABMOV").value(1, 6), Decimal(3)) << mensajes();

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
