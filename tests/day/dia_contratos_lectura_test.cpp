// A month of the office-equipment rental: the administrator enters company
// 12, records the copiers' meter readings from the sales browser and bills
// the contract; the invoice, its voucher and the billed readings are read
// back. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaContratosLecturaTest : public DiaTest {
 protected:
  std::shared_ptr<MNUCTB> ingresarEnAlquiler() {
    h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
    h.script("FRMLEMP", [](Form& f) {
      const auto& g = f.grid("TABMOV");
      int fila = -1;
      for (int i = 1; i < g.rows(); ++i)
        if (g.textMatrix(i, 0) == "12") fila = i;
      ASSERT_GT(fila, 0);
      hl::clickCell(f, "TABMOV", fila, 1);
      hl::click(f, "CMD-MANTENER");
    });
    auto menu = std::make_shared<MNUCTB>();
    h.show(menu);
    EXPECT_TRUE(menu->isOpen()) << mensajes();
    return menu;
  }
};

TEST_F(DiaContratosLecturaTest, TheCopiersReadingsAreRecordedAndTheContractBilled) {
  auto menu = ingresarEnAlquiler();
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN",
                          "AMCBFAC");  // the invoices class shows the rental's tools
  ASSERT_TRUE(ven);
  ASSERT_TRUE(ven->control("CMD-LUMBCONTADOR").visible());

  // The month's readings: the demo's, the second copier's read again.
  h.script("FRMMAELUMBNOV", [](Form& f) {
    elegir(f, "Cbocontrato", "(1001", 60);
    auto& g = f.grid("VSFLEXEQ");
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 4), "1500");
    EXPECT_EQ(g.textMatrix(1, 5), "4150");
    EXPECT_TRUE(hl::editCell(f, "VSFLEXEQ", 2, 5, "2800"));
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(g.rows(), 1);
    f.close();
  });
  hl::click(*ven, "CMD-LUMBCONTADOR");
  EXPECT_EQ(h.count("FRMMAELUMBNOV"), 1) << mensajes();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(TRUNCATE(nov_contador_act, 0) ORDER BY nov_serie) FROM "
                  "mae_lumb_contratos_novedades WHERE empresa = 12"),
            "4150,2800");

  // The contract billed: 2650 less 50 credited copies and 2000 copies of the
  // second copier, over a global contract billed on copies.
  h.script("FRMMAELUMBFAC1", [this](Form& f) {
    elegir(f, "Cbocontrato", "(1001", 60);
    elegir(f, "CboCom", "FC");
    elegir(f, "CboProd", "ALQ-MES");
    elegir(f, "CboCxC", "130505");
    EXPECT_GT(f.grid("VSFLEXEQ").rows(), 2);
    EXPECT_GT(f.text("TxtTotal").value(), Decimal());
    hl::click(f, "CMD-GENERAR");
    EXPECT_EQ(f.grid("VSFLEXEQ").rows(), 1) << mensajes();
    f.close();
  });
  hl::click(*ven, "CMD-LUMBFACTURAR");
  EXPECT_EQ(h.count("FRMMAELUMBFAC1"), 1) << mensajes();
  const std::string anio = valor("SELECT YEAR(CURDATE())");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_leg_tip, cab_contrato_lumbrasca) "
                  "FROM movinv_cab_" +
                  anio + " WHERE empresa = 12"),
            "FC|1|lumb|1001");
  // The contract type is electronic: the invoice signed and accepted at once.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', f.fe_firma_ok, f.fe_dian_ok, f.fe_final) FROM "
                  "movinv_cab_fe f JOIN movinv_cab_" +
                  anio + " c ON c.cab_id = f.cab_id WHERE f.empresa = 12 AND c.empresa = 12"),
            "1|1|true")
      << mensajes();
  EXPECT_EQ(valor("SELECT SUM(d.lmov_debito) = SUM(d.lmov_credito) FROM movctb_cab_" + anio +
                  " c JOIN movctb_det_" + anio +
                  " d ON d.mov_id = c.id WHERE c.empresa = 12 AND c.mov_origen = 'lumb'"),
            "1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(nov_estado) FROM mae_lumb_contratos_novedades WHERE "
                  "empresa = 12"),
            "1,1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(lcto_ultima_lectura ORDER BY lcto_serie) FROM "
                  "mae_lumb_contratos_lineas WHERE empresa = 12 AND cto_num = '1001'"),
            "4150,2800");
}

}  // namespace
}  // namespace teskal::dia
