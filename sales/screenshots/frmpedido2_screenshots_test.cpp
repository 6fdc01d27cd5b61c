// The customer order capture as a person sees it: a customer with its branch
// and seller, two lines (one taking its quantity from the measures dialog),
// the running totals and an advance typed in the payments grid, drawn by the
// Qt renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/registry.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/pedido/frmpedido2.h"
#include "sales/pedido/pedido_records.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/sin_mensajes.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using sales::testing::entrar;

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Plays a clerk's whole order through the real FRMPEDIDO2 and photographs the result. The test
// body seeds the master tables, registers a scripted measures dialog under the name "frmMedidas1",
// then types through the headless helpers into a form shown by a Qt backend that collects
// messages. The dialog hands its result back through linkageFormatoMedidas, state shared with the
// order, so it has to be registered before the line that needs it is typed. Message list, row
// count and totals are checked before the picture is saved.
class PedidoScreens : public teskal::testing::DatabaseTest {};

using teskal::testing::SinMensajes;

// The measures dialog as the clerk leaves it: a blind of 1.20 x 1.50, 4 pieces.
class MedidasTomadas : public forms::Form {
 public:
  // All the work, closing included, happens in the Opened event, so the order gets control back
  // without anybody at the screen. The connection is kept by reference and must outlive the form.
  explicit MedidasTomadas(data::Connection& c) : Form("frmMedidas1"), c_(c) {
    on(forms::Event::Opened, [this] {
      c_.execute(
          "INSERT INTO tmp_detalle_med (tmp_cantidad, tmp_ancho, tmp_alto, tmp_m2) VALUES (4, "
          "1.2, 1.5, 1.8)");
      // Read straight after the insert and on the same connection, because the last identity
      // belongs to the connection that made the row.
      linkageFormatoMedidas().idMedidas = static_cast<long long>(c_.lastIdentity());
      // The order takes this 4 as the line's quantity, as the subtotal checked below shows.
      linkageFormatoMedidas().m2 = 4;
      close();
    });
  }

 private:
  data::Connection& c_;
};

TEST_F(PedidoScreens, AnOrderWithMeasuresAndAnAdvance) {
  qt::application();
  data::Connection root(connectionText());
  // The tables of 2024 have to exist first: the session's day (20240229) and the account's puc_ano
  // both fall in that year.
  root.execute("CALL sp_crear_tablas_anio(2024)");
  for (const char* t : {"tmp_cabeza", "tmp_detalle_med", "mae_comprobantes", "mae_terceros",
                        "mae_sucursales", "mae_productos", "mae_iva", "mae_puc"})
    root.execute(std::string("DELETE FROM ") + t);
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_controla, com_prox) "
      "VALUES (1, 'PD', 'PEDIDO DE CLIENTE', 1, 1, 1045)");
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_SUC, TER_VENDEDOR, TER_LPRECIO) VALUES "
      "(900321457, 'DISTRIBUIDORA EL PORVENIR S.A.S.', 'NORTE', 79845123, 1), "
      "(79845123, 'CARLOS ANDRÉS MEJÍA', '', 0, 1)");
  root.execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre, zona, centro, vendedor, lp) VALUES "
      "(1, 'NORTE', 'SEDE NORTE', 'Z1', 'C01', 79845123, 1)");
  root.execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '19', 19)");
  root.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_pre_vta1, "
      "art_sobremedidas) VALUES "
      "(1, 'PER-120', 'PERSIANA ENROLLABLE A MEDIDA', '19', 185000, 1), "
      "(1, 'INS-001', 'INSTALACIÓN DE PERSIANAS', '19', 45000, 0)");
  // The account is stored with twenty digits; the payment row further down types only its first
  // six, 110505.
  root.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
      "puc_tipo_caja, puc_tipo_fpago) VALUES (1, 2024, '11050500000000000000', "
      "'11220000000000000000', 'CAJA GENERAL', 'aux', 'Deb', 1, 1)");
  sales::testing::sesionDeCaptura(connectionText(), 20240229);
  linkageEmpresa().tipo = "";
  // The factory captures root by reference. As root is declared earlier, it is destroyed after the
  // registration and the forms made from it.
  forms::ScopedForm medidas("SALESDESK", "frmMedidas1",
                            [&] { return std::make_unique<MedidasTomadas>(root); });

  SinMensajes backend;
  auto f = std::make_shared<sales::FRMPEDIDO2>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  namespace hl = forms::headless;
  entrar(*f, "TxtIDProvee", "900321457");
  entrar(*f, "txtSuc", "NORTE");
  entrar(*f, "txtVen", "79845123");
  entrar(*f, "TxtConcepto", "Persianas para la sede administrativa");
  // No quantity is typed for this product: with art_sobremedidas at 1 it comes from the dialog.
  // INS-001 has 0 there and gets its 4 by hand.
  entrar(*f, "TxtCod", "PER-120");
  hl::click(*f, "CMDADD");
  entrar(*f, "TxtCod", "INS-001");
  entrar(*f, "TxtCantidad", "4");
  hl::click(*f, "CMDADD");
  // An advance received in cash, typed into the payment row.
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "110505"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 1, "10"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 2, "300000"));
  // Moves the focus off the payments grid, and the short wait lets the event loop run before
  // anything is compared.
  hl::focus(*f, "TxtConcepto");
  QTest::qWait(20);
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
  // The heading counts as a row, so two lines give three.
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  // 4 x 185,000 = 740,000 plus 4 x 45,000 = 180,000 gives 920,000; the advance of 300,000 leaves
  // the subtotal untouched.
  EXPECT_EQ(f->text("TXTSUBTOT").value(), Decimal::fromString("920000"));
  // Both products carry the 19 percent rate: 920,000 x 0.19 = 174,800.
  EXPECT_EQ(f->text("TXTTOTIVA").value(), Decimal::fromString("174800"));
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pedido_captura")));
  expectPicture(shot("pedido_captura"), {900, 0});
  f->requestClose(forms::CloseReason::Program);
}

}  // namespace
