// A day on the demo company: the administrator opens the inventory desk from
// the main menu, and from its "Archivo" menu the purchase of consigned
// goods; five of the detergent the supplier left in the consignment
// warehouse are bought into the main warehouse, with the issue out of the
// consignment warehouse and the purchase's accounting voucher. SQL only
// reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaConsignacionCompraTest : public DiaTest {};

TEST_F(DiaConsignacionCompraTest, BuysTheDemosConsignedDetergent) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();
  const std::string cm =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CM'");

  auto desk = inventario(*menu);
  ASSERT_TRUE(desk) << mensajes();
  h.script("FRMCONSIGNA2", [&](Form& f) {
    // The product, then the warehouse: only a change of either selection
    // lists, so each is chosen through the blank first entry.
    hl::chooseIndex(f, "CboProd", 0);
    elegir(f, "CboProd", "AS-001");
    EXPECT_EQ(f.combo("Cbobodl").text().substr(0, 4), "0009");
    EXPECT_EQ(f.grid("VSFSaldo").rows(), 1) << "the balances wait for the warehouse";
    hl::chooseIndex(f, "Cbobodl", 0);
    elegir(f, "Cbobodl", "0009");
    const auto& s = f.grid("VSFSaldo");
    ASSERT_EQ(s.rows(), 2) << mensajes();
    EXPECT_EQ(s.value(1, 1), Decimal(20));
    hl::editCell(f, "VSFSaldo", 1, 2, "5");
    EXPECT_EQ(f.text("TxtCanLeg").value(), Decimal(5));
    entrar(f, "TxtCosUni", "8000");
    hl::click(f, "AMCButton1");
    ASSERT_EQ(f.grid("VSFCOMPRA").rows(), 2);
    entrar(f, "TxtNit", "900321457");
    elegir(f, "CboCom", "LC");
    elegir(f, "CboCom2", "CM");
    entrar(f, "TxtBod", "1");
    elegir(f, "CboCxP", "220505");
    EXPECT_EQ(mensajes(), "");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  hl::menu(*desk, "MnuBodCons2");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(mensajes(), "");

  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', d.det_bod, ':', d.det_cantidad)) "
                  "FROM movinv_cab_" +
                  y + " c JOIN movinv_det_" + y +
                  " d ON d.cab_id = c.cab_id WHERE c.cab_tip = 'LC' AND c.cab_num = '1'"),
            "AS-001:9:-5.0000");
  const std::string compra =
      valor("SELECT cab_id FROM movinv_cab_" + y +
                " WHERE cab_tip = 'CM' AND cab_num = ? AND cab_nit = 900321457",
            {cm});
  ASSERT_FALSE(compra.empty());
  EXPECT_EQ(valor("SELECT CONCAT(det_cod, ':', det_bod, ':', det_cantidad, ':', det_cosuni) FROM "
                  "movinv_det_" +
                  y + " WHERE cab_id = " + compra),
            "AS-001:1:5.0000:8000.0000");
  EXPECT_EQ(valor("SELECT art_costo FROM mae_productos WHERE empresa = 1 AND art_codigo = "
                  "'AS-001'"),
            "8000.00");
  // The voucher: the purchase and its VAT against the payable, balanced.
  EXPECT_EQ(
      valor("SELECT CONCAT(SUM(d.lmov_debito), '=', SUM(d.lmov_credito)) FROM movctb_cab_" + y +
            " c JOIN movctb_det_" + y +
            " d ON d.mov_id = c.id WHERE c.mov_origen = 'cpr' AND c.mov_origen_id = " + compra),
      "47600.00=47600.00");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'LC'"),
            "2");
}

}  // namespace
}  // namespace teskal::dia
