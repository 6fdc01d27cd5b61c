// The search form as a person sees it: a product search and a third-party
// search typed and run with F7 in the Qt renderer offscreen, saved as
// pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Takes pictures of two searches and of the stock form over one set of rows. The rows are loaded
// once for the suite; SetUp gives each test the connection text, the company and a fixed day, and
// TearDown resets the day.
class SeekformScreens : public teskal::testing::DatabaseTest {
 protected:
  // The masters and stock every picture shows, once for the suite.
  static void SetUpTestSuite() {
    // The base class goes first: the connection text used on the next line belongs to the database
    // it prepares.
    DatabaseTest::SetUpTestSuite();
    // A local connection, since a static function has no object whose root_ member it could use.
    data::Connection root_(connectionText());
    // The stock of a fixed day's year.
    const std::string y = "2025";
    // Has to run before the movements are inserted: they go into movinv_cab_2025 and
    // movinv_det_2025. The year here and the one in y must agree.
    root_.execute("CALL sp_crear_tablas_anio(2025)");
    root_.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) VALUES "
        "(1, 1, 'Bodega Principal', 1), (1, 2, 'Punto de Venta Norte', 1)");
    root_.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac) VALUES "
        "(1, 'EA', 'Entrada de almacén', 1, 0), (1, 'FV', 'Factura de venta', 0, 1)");
    root_.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub, "
        "art_pre_vta1) VALUES "
        "(1, 'TOR-0014', 'Tornillo hexagonal acero 1/4 x 2\"', 'FERRET', 'TORNIL', 'ACERO', 850), "
        "(1, 'TOR-0038', 'Tornillo drywall punta broca 6 x 1\"', 'FERRET', 'TORNIL', 'DRYWAL', "
        "120), "
        "(1, 'TOR-0112', 'Tornillo autorroscante galvanizado 8 x 3/4\"', 'FERRET', 'TORNIL', "
        "'GALVAN', 95), "
        "(1, 'TOR-0200', 'Tornillo carriage inoxidable 3/8 x 3\"', 'FERRET', 'TORNIL', 'INOX', "
        "4300), "
        "(1, 'TAC-0005', 'Taco plástico con tornillo 5/16', 'FERRET', 'ANCLAJ', 'PLAST', 380)");
    // The detail rows below refer to these two headers as cab_id 1 and 2, so the order of the
    // values matters: the entry first, the sale second.
    root_.execute(
        "INSERT INTO movinv_cab_" + y +
        " (empresa, cab_tip, cab_fec, cab_estado) VALUES (1, 'EA', '2025-03-18', 'Activo'), "
        "(1, 'FV', '2025-03-18', 'Activo')");
    // Sales are stored as negative quantities. TOR-0014 ends with 1200 in warehouse 1 and 350 - 48
    // = 302 in warehouse 2; TOR-0112 has 800 - 125.5 = 674.5 in warehouse 2. TOR-0200 has no
    // movement at all.
    root_.execute("INSERT INTO movinv_det_" + y +
                  " (cab_id, det_cod, det_bod, det_cantidad) VALUES "
                  "(1, 'TOR-0014', 1, 1200), (1, 'TOR-0014', 2, 350), (2, 'TOR-0014', 2, -48), "
                  "(1, 'TOR-0038', 1, 5000), (1, 'TOR-0112', 2, 800), (2, 'TOR-0112', 2, -125.5), "
                  "(1, 'TAC-0005', 1, 260)");
    root_.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES "
        "(860034313, 'DISTRIBUIDORA ANDINA DE FERRETERIA S.A.S.'), "
        "(900458732, 'FERRETERIA EL TORNILLO FELIZ LTDA'), "
        "(79845123, 'GOMEZ RESTREPO CARLOS ANDRES'), "
        "(830117028, 'COMERCIALIZADORA FERRE-INDUSTRIAL DEL CARIBE S.A.'), "
        "(1020456789, 'FERREIRA OSPINA MARIA FERNANDA')");
  }
  void SetUp() override {
    unsetenv("TeskalERP");  // the pictures beside the test program
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    root_.open(connectionText());
    // The search's day, which its stock is read at.
    forms::fixToday({2025, 3, 18});
    // The program's day and the server's are both set to the date of the movements, so the
    // pictures do not change with the calendar.
    data::fixServerDay("2025-03-18");
  }
  void TearDown() override {
    // Both fixed days are held outside the fixture and would otherwise reach the tests that
    // follow.
    forms::fixToday({});
    data::fixServerDay("");
    root_.close();
  }

  // Opens the search by name, types the text and presses F7 as a person does.
  void fotografiar(const std::string& modo, const QString& texto, const QString& nombre,
                   int filasEsperadas) {
    seekformEntrada().tipo = modo;
    // The text record is shared between openings; clearing it keeps an earlier search's text out
    // of this one.
    lkTextoCadena().clear();
    qt::application();
    qt::QtBackend backend;
    auto r = backend.open("SEEKFORM", "SEEKFORM.dll");
    ASSERT_TRUE(r) << r.message;
    qt::FormWindow* w = backend.windowOf(*r.form);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QWidget* caja = w->widgetOf("TxtCod");
    // The form's own focus is set first; the keys then go to the Qt widget itself, so they take
    // the same way as a person's typing.
    forms::headless::focus(*r.form, "TxtCod");
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_F7);
    QTest::qWait(300);
    // The header counts as a row, so four expected results make five. As an EXPECT, a wrong count
    // still lets the picture be saved, which helps to see what was listed.
    EXPECT_EQ(r.form->grid("TABMOV").rows(), 1 + filasEsperadas);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre)));
    expectPicture(shot(nombre), {1427, 627}, 20, 5);
    r.form->close();
  }

  data::Connection root_;
};

TEST_F(SeekformScreens, ProductSearch) { fotografiar("ART", "tornillo", "seekform_productos", 4); }

// Four of the five third parties have "ferre" in their name, at its start or further in; GOMEZ
// RESTREPO CARLOS ANDRES does not.
TEST_F(SeekformScreens, ThirdPartySearch) { fotografiar("TER", "ferre", "seekform_terceros", 4); }

// Opens the stock form directly, so the record it reads is filled here by hand. The name is shown
// as given in that record and is not looked up by the code.
TEST_F(SeekformScreens, StockByWarehouse) {
  lkSeekformSaldo().codigo = "TOR-0014";
  lkSeekformSaldo().nombre = "Tornillo hexagonal acero 1/4 x 2\"";
  lkSeekformSaldo().fecha = "2025/03/18";
  qt::application();
  qt::QtBackend backend;
  auto r = backend.open("FRMVERSALDO", "SEEKFORM.dll");
  ASSERT_TRUE(r) << r.message;
  qt::FormWindow* w = backend.windowOf(*r.form);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(200);
  // The header and one row for each of the two warehouses where TOR-0014 has movements.
  EXPECT_EQ(r.form->grid("TABMOV").rows(), 3);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("seekform_saldos")));
  expectPicture(shot("seekform_saldos"), {470, 330}, 20, 5);
  r.form->close();
}

}  // namespace
