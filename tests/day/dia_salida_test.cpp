// Issues of goods on the demo company, driven through the forms headless as
// a person drives them: the administrator opens the inventory desk from the
// main menu, chooses other issues and New, enters two lines to a third
// party, changes one, removes the other and saves; then a transfer to the
// southern warehouse, saved with its entry there and both vouchers, and the
// desk lists each document under its class. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaSalidaTest : public DiaTest {};

TEST_F(DiaSalidaTest, AnIssueWithLinesAddedChangedAndRemoved) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();

  auto desk = inventario(*menu, "AMCBSAL");
  ASSERT_TRUE(desk) << mensajes();

  h.script("FRMSALIDA", [&](Form& f) {
    elegir(f, "CboCom", "SA");
    entrar(f, "TxtIDProvee", "900321457");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    hl::focus(f, "TxtConcepto");
    hl::type(f, "TxtConcepto", "Consumo de aseo de la sede");
    lineaDeInventario(f, "AS-001", "2");
    lineaDeInventario(f, "AS-002", "3");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle_inv"), "2");

    // The first line: four units instead of two.
    cargarPrimeraLinea(f);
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
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'sal'"), "0");
  const std::string anio = valor("SELECT YEAR(CURDATE())");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS('|', c.cab_nit, d.det_cod, d.det_bod, "
                  "CAST(d.det_cantidad AS SIGNED))) FROM movinv_cab_" +
                  anio + " c JOIN movinv_det_" + anio +
                  " d ON d.cab_id = c.cab_id WHERE c.cab_tip = 'SA'"),
            "900321457|AS-001|1|-4");
}

TEST_F(DiaSalidaTest, ATransferToTheSouthernWarehouseWithItsEntryAndVouchers) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();

  auto desk = inventario(*menu, "AMCBSAL");
  ASSERT_TRUE(desk) << mensajes();

  h.script("FRMSALIDA", [&](Form& f) {
    elegir(f, "CboCom", "TB");
    entrar(f, "TxtIDProvee", "2");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "BODEGA SUR");
    entrar(f, "TxtConcepto", "Surtido de la sede sur");
    hl::focus(f, "TxtCod");
    elegir(f, "CboPuc", "143505");
    lineaDeInventario(f, "AS-001", "3");
    ASSERT_EQ(f.grid("TABMOV").rows(), 2) << mensajes();
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
  const std::string anio = valor("SELECT YEAR(CURDATE())");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS('|', c.cab_tip, c.cab_bod1, d.det_bod, "
                  "CAST(d.det_cantidad AS SIGNED)) ORDER BY c.cab_id) FROM movinv_cab_" +
                  anio + " c JOIN movinv_det_" + anio +
                  " d ON d.cab_id = c.cab_id WHERE c.cab_tip IN ('TB', 'EB')"),
            "TB|2|1|-3,EB|1|2|3");
  // Two vouchers, each balanced, each on its document.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(v.mov_tipo, ':', v.deb = v.cre) ORDER BY v.id) "
                  "FROM (SELECT c.id, c.mov_tipo, SUM(d.lmov_debito) AS deb, "
                  "SUM(d.lmov_credito) AS cre FROM movctb_cab_" +
                  anio + " c JOIN movctb_det_" + anio +
                  " d ON d.mov_id = c.id WHERE c.mov_origen = 'sal' GROUP BY c.id, c.mov_tipo) v"),
            "TB:1,EB:1");

  // The desk lists the transfer among the issues and its entry among the
  // entries.
  const auto listado = [&] {
    std::string tipos;
    const auto& g = desk->grid("tabinv");
    for (int r = 1; r < g.rows(); ++r) tipos += g.textMatrix(r, 1) + " ";
    return tipos;
  };
  EXPECT_NE(listado().find("TB"), std::string::npos) << listado();
  hl::click(*desk, "AMCBENT");
  EXPECT_NE(listado().find("EB"), std::string::npos) << listado();
}

}  // namespace
}  // namespace teskal::dia
