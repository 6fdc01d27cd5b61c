// The treasury browser and the bank deposit form as a person sees them, in
// the Qt renderer offscreen, saved as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"
#include "treasury/treasury_records.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;
namespace hl = forms::headless;

// Fixture for the browser and the deposit form: SetUp fills the session records, then stores three
// cash receipts of one day, each as a header, a payment line and a bank record tied together by
// their ids. The forms read these rows through their own connection text, so everything is in
// place before a test opens one.
class TesoreriaScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    unsetenv("TeskalERP");
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    linkageUsuario().usuario = "jefe";
    linkageUsuario().tipo = "A";
    linkageUsuario().nit = 79555111;
    root_.open(connectionText());
    // Has to run before the inserts below, which write to the 2026 voucher tables.
    root_.execute("CALL sp_crear_tablas_anio(2026)");
    root_.execute(
        "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_rdc, com_cng, "
        "com_controla, com_prox) VALUES (1, 'RC', 'Recibo de caja', 1, 0, 0, 1), "
        "(1, 'CG', 'Consignación bancaria', 0, 1, 1, 31)");
    root_.execute(
        "INSERT IGNORE INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES "
        "(860034313, 'DISTRIBUIDORA ANDINA S.A.S.'), (900458732, 'FERRETERIA EL TORNILLO')");
    // One cash account and one bank account, so that the deposit form has an entry to pick in each
    // of its lists.
    root_.execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, "
        "puc_tipo_caja, puc_tipo_banco) VALUES "
        "(1, 2026, RPAD('110505', 20, '0'), 'Caja general', '1122', 'aux', 1, 0), "
        "(1, 2026, RPAD('111005', 20, '0'), 'Banco de la Sabana', '1122', 'aux', 0, 1)");
    int n = 0;
    // Two cash receipts, 1,250,000 and 96,000, and one cheque of 380,500 with its number; cash has
    // a blank number.
    for (const auto& [ter, valor, tipo, num] : {std::tuple{860034313LL, "1250000", "EF", ""},
                                                {900458732LL, "380500", "CH", "55821"},
                                                {860034313LL, "96000", "EF", ""}}) {
      // Numbers the receipts 1, 2 and 3 within type RC.
      ++n;
      root_.execute(
          "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
          "mov_ter_id) VALUES (1, 'rdc', 'RC', ?, '2026-03-05', ?)",
          {n, ter});
      // Kept now because the next insert replaces the connection's last identity; the payment line
      // and the bank record both need the header's id.
      const auto id = root_.lastIdentity();
      // The means code follows the document type: EF stores 10 and CH stores 20. The type is
      // wrapped in a std::string because comparing two char pointers would compare addresses, not
      // text.
      root_.execute(
          "INSERT INTO movctb_det_2026 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_suc, "
          "lmov_fpago) VALUES (?, 'pag', '110505', ?, '01', ?)",
          {id, Decimal::fromString(valor), std::string(tipo) == "EF" ? 10 : 20});
      // Here the last identity is the payment line's, read before this insert runs, so the bank
      // record points at its own line.
      root_.execute(
          "INSERT INTO movctb_bco_2026 (mov_id, lmov_id, lbco_tipo, lbco_num) VALUES (?, ?, ?, ?)",
          {id, root_.lastIdentity(), tipo, num});
    }
  }
  void TearDown() override { root_.close(); }
  data::Connection root_;
};

TEST_F(TesoreriaScreens, BrowserAndDepositForm) {
  qt::application();
  qt::QtBackend backend;
  auto r = backend.open("FRMMOVTES", "TREASDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  qt::FormWindow* w = backend.windowOf(*r.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  forms::Form& f = *r.form;
  hl::click(f, "ChkMes");
  // The seeded receipts are dated 2026-03-05, so this day must match them for the list to fill.
  hl::pickDate(f, "Calendario", "2026/03/05");
  QTest::qWait(300);
  // Three receipts and the heading row.
  EXPECT_EQ(f.grid("TABMOV").rows(), 4);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("frmmovtes_recibos")));
  expectPicture(shot("frmmovtes_recibos"));

  // The deposit form is opened directly instead of from the browser's button, so the test fills
  // the shared record itself, with a date five days after the receipts.
  linkageFrmmovtes().modo = "N";
  linkageFrmmovtes().fecha = 20260310;
  auto d = backend.open("FRMCNG", "TREASDESK.DLL");
  ASSERT_TRUE(d) << d.message;
  qt::FormWindow* v = backend.windowOf(*d.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
  forms::Form& g = *d.form;
  // Each list is set to its first entry, counted from 0.
  hl::chooseIndex(g, "CboBanco", 0);
  hl::chooseIndex(g, "CboCaja", 0);
  hl::chooseIndex(g, "CboDocBco", 0);
  hl::type(g, "TxtConc", "Consignación del efectivo del día");
  hl::click(g, "CMDADD");
  QTest::qWait(300);
  // The heading and the one row that the add button brought in.
  EXPECT_EQ(g.grid("TABMOV").rows(), 2);
  EXPECT_TRUE(qt::saveScreenshot(v, shot("frmcng_consignacion")));
  expectPicture(shot("frmcng_consignacion"));
  // The deposit is closed without a save, then the browser that was opened first.
  g.close();
  f.close();
}

}  // namespace
