// The cash receipt form with an instalment, its late interest and two
// payments, and the late-interest dialog on that instalment, in the Qt
// renderer offscreen, saved as pictures under build/<preset>/screenshots.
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

// Fixture that gives the receipt form and its late-interest dialog a company to work on. SetUp
// fills the session records the forms share, then seeds a voucher type, a customer, five accounts
// and one credit with its first instalment. INSERT IGNORE leaves a row that is already there as it
// stands, so a changed value here has no effect on a database that still holds the old row.
class ReciboScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    unsetenv("TeskalERP");
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    linkageUsuario().usuario = "jefe";
    linkageUsuario().tipo = "A";
    linkageDefaultInv().sucursal = "01";
    root_.open(connectionText());
    root_.execute("CALL sp_crear_tablas_anio(2026)");
    root_.execute(
        "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_rdc, com_cng, "
        "com_controla, com_prox) VALUES (1, 'RC', 'Recibo de caja', 1, 0, 1, 215)");
    root_.execute(
        "INSERT IGNORE INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES "
        "(860034313, 'DISTRIBUIDORA ANDINA S.A.S.')");
    // Codes are stored padded with zeros to 20 characters. The digits of puc_desc '1122' add up to
    // 6, so a list item shows the first six, 110505. The flags decide each account's part: 130505
    // asks for a third party and a document, 110505 is cash, 111005 is a bank, 421005 and 421010
    // take the interest.
    root_.execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, "
        "puc_ter, puc_doc, puc_tipo_caja, puc_tipo_banco, puc_tipo_bancorec, puc_tipo_interes, "
        "puc_tipo_interesm, puc_tipo_interesd) VALUES "
        "(1, 2026, RPAD('110505', 20, '0'), 'Caja general', '1122', 'aux', 0, 0, 1, 0, 0, 0, 0, "
        "0), (1, 2026, RPAD('111005', 20, '0'), 'Banco de la Sabana', '1122', 'aux', 0, 0, 0, 1, "
        "1, 0, 0, 0), (1, 2026, RPAD('130505', 20, '0'), 'Clientes nacionales', '1122', 'aux', "
        "1, 1, 0, 0, 0, 0, 0, 0), (1, 2026, RPAD('421005', 20, '0'), 'Intereses de "
        "financiación', '1122', 'aux', 0, 0, 0, 0, 0, 1, 0, 0), (1, 2026, RPAD('421010', 20, "
        "'0'), 'Intereses de mora', '1122', 'aux', 0, 0, 0, 0, 0, 0, 1, 0)");
    root_.execute(
        "INSERT IGNORE INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_mora) VALUES "
        "('123', 1, 860034313, 24.50)");
    // Instalment 1 of credit 123, which the receipt line and the dialog below both name as
    // document 123-1.
    root_.execute(
        "INSERT IGNORE INTO cred_creditos_det (cred_id, cred_cuota, cred_cap, cred_int) VALUES "
        "('123', '1', 1000000, 12000)");
  }
  void TearDown() override { root_.close(); }
  data::Connection root_;
};

// A line as a person types it: the account checked on Enter opens its fields,
// the third party box takes the payer as it is entered.
void linea(forms::Form& f, const char* cuenta, const char* doc, const char* valor,
           const char* concepto) {
  hl::focus(f, "TxtCta");
  hl::type(f, "TxtCta", cuenta);
  hl::press(f, forms::vk::kReturn);
  // Focus is enough to bring in the payer, so the box is entered just when it is open and still
  // zero; a third party already there is left alone.
  if (f.text("TxtTer").enabled() && f.text("TxtTer").value().isZero()) hl::focus(f, "TxtTer");
  if (f.text("TxtDocCtr").enabled()) hl::type(f, "TxtDocCtr", doc);
  hl::type(f, "TxtValor", valor);
  hl::type(f, "TxtConc", concepto);
  hl::click(f, "CMDADD");
}

// Adds one payment row. Account and means are picked by their place in the lists, counted from 0,
// so the calls below depend on the order in which the form fills them.
void pago(forms::Form& f, int cuenta, int medio, const char* valor, const char* numero) {
  hl::chooseIndex(f, "CboCta", cuenta);
  hl::chooseIndex(f, "CboFPago", medio);
  hl::type(f, "TxtPValor", valor);
  hl::type(f, "TxtPnum", numero);
  hl::type(f, "TxtPConc", "Pago cuota 1");
  hl::click(f, "CmdCajAdd");
}

TEST_F(ReciboScreens, ReceiptWithAnInstalmentAndTheLateInterestDialog) {
  qt::application();
  qt::QtBackend backend;
  // The receipt form takes its mode, record and date from this shared record, so it is filled
  // before the form opens; id 0 stands for a new receipt.
  linkageFrmmovtes().modo = "N";
  linkageFrmmovtes().id = 0;
  linkageFrmmovtes().fecha = 20260310;
  auto r = backend.open("FRMRDC", "TREASDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  qt::FormWindow* w = backend.windowOf(*r.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  forms::Form& f = *r.form;
  // The payer goes in before the lines, because the third party box of the first line copies it.
  hl::type(f, "TxtRecDe", "860034313");
  hl::type(f, "TxtConcepto", "PAGO CUOTA 1 CREDITO 123");
  linea(f, "130505", "LC    123-1", "1000000", "CUOTA LC 123-1");
  linea(f, "421010", "", "20000", "INTxMORA LC 123-1");
  // The payments balance the lines: 520,000 + 500,000 = 1,020,000 = 1,000,000 + 20,000.
  pago(f, 0, 9, "520000", "");
  pago(f, 1, 19, "500000", "55821");
  QTest::qWait(300);
  // The heading counts as a row, so two lines and two payments give 3 each.
  EXPECT_EQ(f.grid("TABMOV").rows(), 3);
  EXPECT_EQ(f.grid("TABPAGO").rows(), 3);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("frmrdc_recibo")));
  expectPicture(shot("frmrdc_recibo"));

  auto& e = frmmoraEntrada();
  // These two fields carry two implied decimals: 86003431300 is the customer 860034313, and
  // 100000000 is the instalment's 1,000,000.00.
  e.deudor = 86003431300LL;
  e.valor = 100000000LL;
  e.tipo = "LC";
  e.numero = "123-1";
  e.dias = 30;
  auto m = backend.open("FrmMora", "TREASDESK.DLL");
  ASSERT_TRUE(m) << m.message;
  qt::FormWindow* v = backend.windowOf(*m.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
  QTest::qWait(300);
  // The same 20,000 that was typed by hand on the 421010 line, so both pictures agree.
  EXPECT_EQ(m.form->text("txtinteres").value(), Decimal(20000));
  EXPECT_TRUE(qt::saveScreenshot(v, shot("frmmora_intereses")));
  expectPicture(shot("frmmora_intereses"));
  m.form->close();
  // The receipt is closed without pressing save, so the test posts no voucher.
  f.close();
}

}  // namespace
