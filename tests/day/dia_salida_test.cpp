// An issue of goods on the demo company, driven through the forms headless
// as a person drives them: the administrator opens the inventory desk from
// the main menu, chooses other issues and New, enters two lines to a third
// party, changes one, removes the other and leaves; the capture goes with
// the form. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaSalidaTest : public DiaTest {
 protected:
  static void linea(Form& f, const char* codigo, const char* cantidad) {
    entrar(f, "TxtCod", codigo);
    entrar(f, "TxtCantidad", cantidad);
    entrar(f, "TxtBod", "1");
    hl::focus(f, "TxtConc");
    hl::click(f, "CMDADD");
  }
};

TEST_F(DiaSalidaTest, AnIssueWithLinesAddedChangedAndRemoved) {
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  h.messages.clear();

  hl::click(*menu, "CMD-MOVINV");
  auto desk = abierto("FRMINV");
  ASSERT_TRUE(desk) << mensajes();
  hl::click(*desk, "AMCBSAL");

  h.script("FRMSALIDA", [&](Form& f) {
    elegir(f, "CboCom", "SA");
    entrar(f, "TxtIDProvee", "900321457");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    hl::focus(f, "TxtConcepto");
    hl::type(f, "TxtConcepto", "Consumo de aseo de la sede");
    linea(f, "AS-001", "2");
    linea(f, "AS-002", "3");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle_inv"), "2");

    // The first line: four units instead of two.
    hl::clickCell(f, "TABMOV", 2, 1);
    hl::clickCell(f, "TABMOV", 1, 1);
    hl::dblClickCell(f, "TABMOV", 1, 1);
    EXPECT_EQ(f.text("TxtCod").text(), "AS-001");
    entrar(f, "TxtCantidad", "4");
    hl::click(f, "CMDMOD");
    EXPECT_EQ(f.grid("TABMOV").value(1, 6), Decimal(4)) << mensajes();

    // The second goes.
    hl::clickCell(f, "TABMOV", 2, 1);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMDRET");
    EXPECT_EQ(f.grid("TABMOV").rows(), 2);
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(tmp_cod, ':', CAST(tmp_cantidad AS SIGNED))) "
                    "FROM tmp_detalle_inv"),
              "AS-001:4");
    hl::menu(f, "MNU-SALIR");
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'sal'"), "0");
}

}  // namespace
}  // namespace teskal::dia
