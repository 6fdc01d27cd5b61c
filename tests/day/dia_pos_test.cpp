// The demo register's day at the counter: the administrator made in TeskalERP
// opens TeskalPOS on CAJA01, gives the day's opening cash, scans the counter
// products by their barcodes, finds one through the search, gives a discount,
// takes a line back, and reprints an invoice of the demo.
#include <filesystem>

#include "common/forms/open_form.h"
#include "common/records/pos_records.h"
#include "pos/conexion_pos.h"
#include "pos/mnupos.h"
#include "pos/pos_forms.h"
#include "pos/pos_test_support.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaPosTest : public DiaTest {
 protected:
  void SetUp() override {
    DiaTest::SetUp();
    pos::registerPosForms();
    antes_ = fs::current_path();
    fs::current_path(folder());
  }
  void TearDown() override {
    fs::current_path(antes_);
    DiaTest::TearDown();
  }

  // The terminal's record file as the installer writes it: the login account
  // and the demo's register.
  void instalarCaja() {
    pos::testing::escribirRegistroPos(folder() / pos::kArchivoConexionPos,
                                      pos::testing::registroPos(loginConnectionText(), "CAJA01"));
  }

  fs::path antes_;
};

TEST_F(DiaPosTest, TheCashierSellsAtTheDemoRegister) {
  // TeskalERP makes the administrator at its first login.
  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  menu->close();
  ASSERT_NO_FATAL_FAILURE(instalarCaja());

  h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
  h.script("FRMBASEDIA", [](Form& f) {
    hl::type(f, "TxtValor", "150000");
    hl::keyUp(f, vk::kEnd);
  });
  auto caja = std::make_shared<pos::MNUPOS>();
  h.show(caja);
  ASSERT_TRUE(caja->isOpen()) << mensajes();
  EXPECT_EQ(valor("SELECT base_valor FROM movpos_base WHERE empresa = 1 AND caja = 'CAJA01' AND "
                  "base_fecha = CURDATE()"),
            "150000.00");
  const std::size_t antes = h.messages.size();

  // Two sodas by the six-pack's barcode, one water, one biscuit packet.
  hl::click(*caja, "CMD-CANTIDAD");
  entrar(*caja, "TxtCantidad", "2");
  entrar(*caja, "TxtProducto", "7702000000117");
  entrar(*caja, "TxtProducto", "7702000000025");
  entrar(*caja, "TxtProducto", "7702000000032");
  // The chocolate bar through the product search.
  h.script("SEEKFORM", [](Form& f) {
    hl::type(f, "TxtCod", "CHOCOLATINA");
    hl::click(f, "rb-nom");
    hl::focus(f, "TxtCod");
    hl::keyUp(f, vk::kF6);
    hl::dblClickCell(f, "TABMOV", 1, 0);
  });
  hl::click(*caja, "CMD-PRODUCTO");
  EXPECT_EQ(mensajes(antes), "");
  auto& mov = caja->grid("TABMOV");
  ASSERT_EQ(mov.rows(), 5);
  EXPECT_EQ(records::Text<20>(mov.textMatrix(1, 1)).trimmed(), "PV-001");
  EXPECT_EQ(records::Text<20>(mov.textMatrix(4, 1)).trimmed(), "PV-004");

  // 10 % off the biscuits, and the water handed back.
  hl::clickCell(*caja, "TABMOV", 3, 1);
  hl::click(*caja, "CMD-DESCUENTO");
  entrar(*caja, "TxtDesc", "10%");
  EXPECT_EQ(mov.value(3, 12), Decimal(120));
  hl::clickCell(*caja, "TABMOV", 2, 1);
  hl::click(*caja, "CMD-BORRAR");
  ASSERT_EQ(mov.rows(), 4);

  // 2 x 2,500 + 1,200 + 2,000 with VAT in: 6,891 before VAT, 101 of it
  // discounted, VAT 1,290 on the rest.
  EXPECT_EQ(caja->text("TXTSUBTOT").value(), Decimal(6891));
  EXPECT_EQ(caja->text("TXTTOTDESC").value(), Decimal(101));
  EXPECT_EQ(caja->text("TXTTOTIVA").value(), Decimal(1290));
  EXPECT_EQ(caja->text("TxtTOTAL").value(), Decimal(8080));
  // What the screen shows is what the work rows hold.
  const std::string id = caja->text("TxtTmpId").text();
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', tmp_comp, tmp_conc, tmp_modulo, LENGTH(tmp_token)) FROM "
                  "tmp_cabeza WHERE tmp_id = ?",
                  {std::stoll(id)}),
            "FP|CAJA01|pos|32");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', tmp_cod, tmp_cantidad, tmp_valdesc) FROM "
                  "tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det",
                  {std::stoll(id)}),
            (std::vector<std::string>{"PV-001|2.0000|0.00", "PV-003|1.0000|120.00",
                                      "PV-004|1.0000|0.00"}));
  // The stock the screen checks counts the sale being captured.
  entrar(*caja, "TxtProducto", "PV-001");
  EXPECT_EQ(mov.rows(), 5);
  hl::click(*caja, "CMD-CANTIDAD");
  entrar(*caja, "TxtCantidad", "118");
  entrar(*caja, "TxtProducto", "PV-001");
  EXPECT_NE(mensajes(antes).find("Cantidad Insuficiente. Saldo actual = "), std::string::npos);
  EXPECT_EQ(mov.rows(), 5);

  // A copy of one of the demo's invoices.
  const std::string factura =
      valor("SELECT cab_num FROM movinv_cab_" + anio() +
            " WHERE empresa = 1 AND cab_tip = 'FV' ORDER BY cab_id LIMIT 1");
  h.script("FRMCOPIA", [&](Form& f) {
    hl::type(f, "TxtNumero", factura);
    hl::keyUp(f, vk::kEnd);
  });
  const std::size_t antesCopia = h.messages.size();
  hl::click(*caja, "CMD-COPIA");
  EXPECT_EQ(mensajes(antesCopia), "");
  EXPECT_EQ(lkCopia().numero.trimmed(), factura);

  // A new sale: the register's rows go, the customer stays.
  hl::click(*caja, "CMDNUEVO");
  EXPECT_EQ(caja->grid("TABMOV").rows(), 1);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_conc = 'CAJA01'"), "0");
  EXPECT_EQ(caja->text("TxtCliente").text(), "CLIENTES VARIOS");
  caja->close();
}

// The register's sales of the demo carry their cost in their own vouchers:
// the cost reconciliation of the inventory desk, over the month, lists each
// with its stock cost posted and no difference.
TEST_F(DiaPosTest, TheDemoRegistersSalesAreReconciledWithTheirVouchers) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  auto desk = inventario(*menu);
  ASSERT_TRUE(desk);
  std::vector<std::string> ventas;
  h.script("FRMCONCILIA", [&](Form& f) {
    const auto& g = f.grid("VSFlex");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == "FP")
        ventas.push_back(g.textMatrix(i, 1) + "|" + g.textMatrix(i, 4) + "|" +
                         g.value(i, 5).toString(2) + "|" + g.value(i, 6).toString(2) + "|" +
                         g.value(i, 7).toString(2));
  });
  // The desk keeps its reconciliation item hidden: the form is opened by name.
  EXPECT_THROW(hl::menu(*desk, "MnuConcilia"), std::logic_error);
  ASSERT_TRUE(common::callForm(*desk, "FRMCONCILIA", "STOCKDESK")) << mensajes();
  EXPECT_EQ(ventas, (std::vector<std::string>{"1|143505|-900.00|-900.00|0.00",
                                              "2|143505|-1400.00|-1400.00|0.00",
                                              "3|143505|-1800.00|-1800.00|0.00"}))
      << mensajes();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + anio() + " c JOIN movinv_cab_" + anio() +
                  " i ON i.cab_id = c.mov_origen_id AND i.cab_tip = c.mov_tipo AND i.cab_num = "
                  "c.mov_num WHERE c.empresa = 1 AND c.mov_origen = 'pos'"),
            "3");
  desk->close();
}

}  // namespace
}  // namespace teskal::dia
