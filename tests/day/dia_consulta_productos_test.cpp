// The demo's administrator opens "Consulta Kárdex de Inventarios" from the
// main menu, queries the liquid soap made today, lists its lots in the main
// warehouse, opens its stock card and corrects the quantity of today's lot
// from the card; the card shows the change. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A suite of its own: the demo is written once into each suite's database.
class DiaConsultaProductosTest : public DiaTest {};

TEST_F(DiaConsultaProductosTest, TheAdministratorQueriesAProductAndCorrectsALot) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  hl::menu(*menu, "MnuConsInv");
  auto f = abierto("FRMSTOCKVIEW");
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->isOpen()) << mensajes();
  entrar(*f, "TxtId", "7701234500110");  // its barcode
  EXPECT_EQ(mensajes(), "");
  EXPECT_EQ(f->text("TxtCod").text(), "FB-001");
  EXPECT_EQ(f->check("ChkLot").value(), 1);
  const Grid& saldos = f->grid("VsfSaldo");
  int fila = 0;
  for (int r = 1; r < saldos.rows(); ++r)
    if (saldos.displayText(r, 0) == "0001") fila = r;
  ASSERT_GT(fila, 0);
  const std::string enVigor = " FROM movinv_det_" + y + " d JOIN movinv_cab_" + y +
                              " c USING (cab_id) JOIN mae_comprobantes t ON t.empresa = "
                              "c.empresa AND t.com_cod = c.cab_tip AND t.com_inv + t.com_fac + "
                              "t.com_rem + t.com_not > 0 WHERE c.cab_estado IN ('Activo', "
                              "'Retorno') AND d.det_cod = 'FB-001' AND d.det_bod = 1";
  EXPECT_EQ(saldos.value(fila, 1).toString(4), valor("SELECT SUM(d.det_cantidad)" + enVigor));

  hl::clickCell(*f, "VsfSaldo", fila, 1);
  hl::press(*f, vk::kF2);
  const Grid& lotes = f->grid("VsfOtros");
  EXPECT_EQ(f->label("LblOtros").caption(), "LOTES PRODUCTO BOD 0001");
  const std::string lote = valor("SELECT lot_lote FROM movinv_lot_" + y + " WHERE det_id = 9104");
  ASSERT_EQ(lotes.rows(), 2);
  EXPECT_EQ(lotes.textMatrix(1, 0), lote);
  EXPECT_EQ(lotes.value(1, 3).toString(), "6");

  h.script("FrmKardex", [&](Form& k) {
    const Grid& g = k.grid("VSFlexkd");
    int conLote = 0;
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 8) == lote) conLote = r;
    ASSERT_GT(conLote, 0);
    EXPECT_EQ(g.displayText(conLote, 4), "6.000");
    EXPECT_EQ(g.value(g.rows() - 1, 7).toString(4), valor("SELECT SUM(d.det_cantidad)" + enVigor));
    h.script("FrmModLot", [&](Form& m) {
      EXPECT_EQ(m.text("TXTLOTE").text(), lote);
      hl::type(m, "TXTCANTIDAD", "5");
      h.answers.push_back(mb::kYes);
      hl::click(m, "CMD-SALVAR");
    });
    hl::clickCell(k, "VSFlexkd", conLote, 0);
    hl::press(k, vk::kF3);
    EXPECT_EQ(g.displayText(conLote, 4), "5.000");
  });
  hl::press(*f, vk::kF5);
  EXPECT_EQ(h.count("FrmKardex"), 1);
  EXPECT_EQ(h.count("FrmModLot"), 1);
  EXPECT_EQ(valor("SELECT lot_cantidad FROM movinv_lot_" + y + " WHERE det_id = 9104"), "5.0000");
  EXPECT_EQ(valor("SELECT det_cantidad FROM movinv_det_" + y + " WHERE det_id = 9104"), "6.0000");
  EXPECT_EQ(mensajes(), "[Está seguro de realizar los cambios ?] ");
  f->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
