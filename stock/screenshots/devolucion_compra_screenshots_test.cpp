// A purchase return as a person sees it: the return with the invoice's rows,
// two quantities typed and the accounting preview with its totals, and the
// desk's returns class listing the return saved; drawn by the Qt renderer
// offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "stock/devcompras/frmdevcompr.h"
#include "stock/escritorio/frminv.h"
#include "stock/screenshots/compra_pantallas_fixture.h"
#include "stock/screenshots/recorrido_fixture.h"
#include "tests/support/report_program_test.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::escritorioDelMes;
using teskal::testing::expectPicture;
using teskal::testing::shot;

// Saves one purchase return headless, then types the same return again in a real window for its
// picture, and finally has the desk list what was saved. datos lays down the invoice, its
// accounting voucher and the fixed day, and llenar types the return for both passes. The data must
// be in place before the session's forms open, and the headless part must end before the Qt
// backend is made.
class DevolucionCompraScreens : public teskal::testing::RecorridoScreens {
 protected:
  void datos() {
    forms::fixToday({2026, 3, 18});
    data::Connection c(connectionText());
    // Goes first because the two updates below only change rows that already exist. They carry no
    // WHERE, so each family and each tax rate gets the account.
    teskal::testing::datosCompra(c, 2026, "ACEROS");
    c.execute("UPDATE mae_prod_fam SET puc_cdev = '143505'");
    c.execute("UPDATE mae_iva SET puc_rec = '240810'");
    // IC1 has next number 2 because the purchase inserted below already uses number 1. DC differs
    // from it in com_notp and in being a 'Salida'.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_notp, com_controla, com_prox, com_inv_tip_doc, com_inv_tip_inf) VALUES (1, 'IC1', "
        "'COMPRAS DE MERCANCÍA', 1, 1, 0, 1, 2, 'Entrada', 'Nit'), (1, 'DC', 'DEVOLUCIONES EN "
        "COMPRAS', 1, 1, 1, 1, 14, 'Salida', 'Nit')");
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva) VALUES "
        "(1, 'AS-001', 'LÁMINA DE ACERO 2 MM', 'F1', '19'), (1, 'AS-014', 'PERFIL EN C 4\"', "
        "'F1', '19'), (1, 'AS-020', 'TORNILLERÍA SURTIDA', 'F1', '19')");
    c.execute(
        "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_ctrl_doc, cab_ctrl_num, cab_suc) VALUES (1, 1, 'IC1', '1', '2026-03-02', 900321457, "
        "'FE', '8841', '01')");
    // All three lines hang from cab_id 1. The quantities 40, 25 and 12 leave room for the return
    // being typed twice: 4 and 4 of the first, 2 and 2 of the last.
    c.execute(
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_total, "
        "det_codiva, det_poriva, det_inv) VALUES (1, 'AS-001', 1, 40, 3480000, '19', 19, 1), "
        "(1, 'AS-014', 1, 25, 1162500, '19', 19, 1), (1, 'AS-020', 1, 12, 186000, '19', 19, 1)");
    // Tied to the purchase through mov_origen_id 1, which is its cab_id, and repeats its type,
    // number and date. The detail row below hangs from this voucher by mov_id 1.
    c.execute(
        "INSERT INTO movctb_cab_2026 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec) VALUES (1, 1, 'cpr', 1, 'IC1', '1', '2026-03-02')");
    c.execute(
        "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_tiplin) VALUES (1, '236540', 'RF')");
  }
};

// The return typed: type, supplier, concept, the invoice, two quantities and
// the payable account.
void llenar(stock::FRMDEVCOMPR& f) {
  // Chosen by position, as are the invoice and the account below, so rows added in datos can
  // change what index 0 means here.
  hl::chooseIndex(f, "CboCom", 0);
  hl::focus(f, "TxtIDCliente");
  hl::type(f, "TxtIDCliente", "900321457");
  hl::focus(f, "TxtConcepto");
  hl::type(f, "TxtConcepto", "Lámina con defecto de fábrica");
  hl::chooseIndex(f, "CboFac", 0);
  // Rows count from 1 under the heading. Only rows 1 and 3 get a quantity, so the preview also
  // covers an invoice line that is not returned.
  hl::editCell(f, "TABMOV", 1, 6, "4");
  hl::editCell(f, "TABMOV", 3, 6, "2");
  hl::chooseIndex(f, "CboPuc", 0);
}

TEST_F(DevolucionCompraScreens, AReturnAndTheDeskListingIt) {
  unsetenv("TeskalERP");
  teskal::testing::ImpresionesDePrueba impresion;
  datos();
  sesion();
  // Mode and date are set before either form is made. The date is the day fixed in datos written
  // as year, month and day: 20260318.
  linkageFrmmovcap().modo = "N";
  linkageFrmmovcap().fecha = 20260318u;

  // The return saved first, headless; then another drawn as it is typed.
  {
    // Both h and this form end with the block, before the Qt backend exists, so the second return
    // is shown in a window that windowOf can find.
    hl::Headless h;
    auto f = h.open<stock::FRMDEVCOMPR>();
    llenar(*f);
    hl::click(*f, "CMD-SALVAR");
    // A form still open means the save was refused, and the last message is printed to tell why.
    EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  }

  qt::application();
  qt::QtBackend backend;
  auto f = std::make_shared<stock::FRMDEVCOMPR>();
  f->setLibrary("STOCKDESK");
  forms::show(f, nullptr, false);
  qt::FormWindow* w = backend.windowOf(*f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  llenar(*f);
  // Lets pending events run after the typing, so the picture shows the filled grids and not an
  // earlier paint.
  QTest::qWait(200);
  EXPECT_EQ(f->grid("VsFlexContab").rows(), 6);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("devolucion_compra")));
  expectPicture(shot("devolucion_compra"));
  f->close();

  // The drawn return was closed without a click on CMD-SALVAR, so the headless one is the return
  // the desk has to list.
  escritorioDelMes(backend, "AMCBDCOMP", 2, "devolucion_compra_escritorio");
}

}  // namespace
