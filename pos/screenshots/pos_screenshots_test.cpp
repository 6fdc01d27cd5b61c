// The point of sale's start as a cashier sees it, on the demo register: the
// splash, the login and the sale screen drawn by the Qt renderer offscreen
// and saved as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <set>
#include <system_error>

#include "common/records/pos_records.h"
#include "common/session/conexion_settings.h"
#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/files.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "pos/conexion_pos.h"
#include "pos/mnupos.h"
#include "pos/pos_forms.h"
#include "pos/screenshots/caja_demo_fixture.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// A demo register with its connection record on disk and the forms registered, but with the
// sign-in left to the test: the login form is answered with id_ and kClave, as a cashier would.
class PosScreens : public pos::testing::CajaDemo {
 protected:
  void SetUp() override {
    prepararCaja("teskal-pantallas-pos", "ana", "Ana María Rodríguez", kClave, "IngresoPos");

    // The terminal's record file as ./teskal pos writes it.
    const auto c = data::parseConnectionText(connectionText());
    // The server, port and database come from the fixture's own connection text, so the forms
    // reach the same test database as root_. Each field but the key goes through codificarCampo.
    pos::TeskalCONEX001POS_T r;
    r.llave = "1";
    common::codificarCampo(r.driver, "{MariaDB ODBC 3.1 Driver}");
    common::codificarCampo(r.servidor, c.server);
    common::codificarCampo(r.puerto, std::to_string(c.port));
    common::codificarCampo(r.basedatos, c.database);
    common::codificarCampo(r.usuario, login_);
    common::codificarCampo(r.clave, "ingreso");
    common::codificarCampo(r.caja, "CAJA01");
    std::string imagen;
    // The file's image is built in memory from the one record, then written whole. A failed ASSERT
    // in SetUp keeps the test body from running, so the forms are not started without their
    // record.
    ASSERT_TRUE(os::KeyedFile(folder_ / pos::kArchivoConexionPos, pos::kFormatoConexionPos)
                    .image({*os::encodeRecord(r)}, imagen)
                    .ok());
    std::error_code ec;
    ASSERT_TRUE(os::writeFile(folder_ / pos::kArchivoConexionPos, imagen, ec));
    pos::registerPosForms();
  }
  // Used both to prepare the user and to type the login; the two must agree or the sale screen is
  // not reached.
  static constexpr const char* kClave = "Demo.2024";
};

// The start is driven from two sides: forms::show opens the sale screen, and while it runs the
// callback answers the windows that come to the front before it. Afterwards the test works the
// sale window itself and resumes the callback just for the two dialogs opened by buttons.
TEST_F(PosScreens, SplashLoginAndSaleScreen) {
  qt::application();
  qt::QtBackend backend;
  // Names of the forms already answered. The callback can meet the same window again, and this set
  // keeps it from typing twice. It is declared before cajero, which holds it by reference.
  std::set<std::string> hechos;
  teskal::testing::AlFrente cajero([&](QWidget* frente) {
    auto* w = qobject_cast<qt::FormWindow*>(frente);
    if (!w) return;
    const std::string form = w->form().name();
    if (hechos.count(form)) return;
    if (form == "FRMBV") {
      // Once the animation has played; the splash then closes itself.
      if (!teskal::testing::esperarQueSeVea(w->widgetOf("CmStatic1"))) return;
      hechos.insert(form);
      EXPECT_TRUE(qt::saveScreenshot(w, shot("pos_splash")));
    } else if (form == "FRMPWD") {
      // Marked before the click on the accept button, as the next form may come to the front while
      // this call is still running.
      hechos.insert(form);
      QTest::keyClicks(w->widgetOf("TXT-USUARIO"), QString::fromStdString(id_));
      QTest::keyClicks(w->widgetOf("TXT-CLAVE"), kClave);
      EXPECT_TRUE(qt::saveScreenshot(w, shot("pos_login")));
      QTest::mouseClick(qobject_cast<QAbstractButton*>(w->widgetOf("cmd-Aceptar")), Qt::LeftButton);
    } else if (form == "FRMCOPIA") {
      // Marked before the wait below, which runs the event loop and could bring the callback in
      // again for this form.
      hechos.insert(form);
      if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << form << " never became active";
      QWidget* numero = w->widgetOf("TxtNumero");
      QTest::mouseClick(numero, Qt::LeftButton);
      QTest::keyClicks(numero, "1001");
      EXPECT_TRUE(qt::saveScreenshot(w, shot("pos_copia")));
      // Closed with the window button: no copy is printed.
      w->close();
    } else if (form == "FRMBASEDIA" || form == "FRMPWDCAJON") {
      hechos.insert(form);
      // The day's base and the drawer password share one path; just the box, the typed text and
      // the picture's name differ.
      QWidget* caja = w->widgetOf(form == "FRMBASEDIA" ? "TxtValor" : "TxtClave");
      // As a person does: the window active, the box's text selected, then typing.
      if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << form << " never became active";
      QTest::mouseClick(caja, Qt::LeftButton);
      QTest::qWait(50);
      // Selecting what the box holds makes the typing replace it: with "0" already there, the
      // result is "150000" and not "0150000".
      if (auto* l = qobject_cast<QLineEdit*>(caja)) l->selectAll();
      QTest::keyClicks(caja, form == "FRMBASEDIA" ? "150000" : "Cajon.1");
      EXPECT_TRUE(qt::saveScreenshot(w, shot(form == "FRMBASEDIA" ? "pos_base" : "pos_cajon")));
      // End hands the form in: the base checked further down is stored with no other key or button
      // after the amount.
      QTest::keyClick(caja, Qt::Key_End);
    }
  });
  auto venta = std::make_shared<pos::MNUPOS>();
  forms::show(venta, nullptr, false);
  // Stopped before the test drives the sale window, so that the callback and the test do not both
  // act on it.
  cajero.detener();

  ASSERT_TRUE(venta->isOpen());
  // An exact match: a missing form fails, and so does a drawer or copy dialog that opened too
  // early.
  EXPECT_EQ(hechos, (std::set<std::string>{"FRMBV", "FRMPWD", "FRMBASEDIA"}));
  EXPECT_EQ(venta->text("TxtCliente").text(), "CLIENTES VARIOS");
  // Today's base, the one typed (the demo keeps an earlier day's too).
  data::Recordset base(root_,
                       "SELECT base_valor FROM movpos_base WHERE caja = 'CAJA01' "
                       "ORDER BY base_fecha DESC LIMIT 1");
  ASSERT_FALSE(base.eof());
  // The column comes back with two decimals, so the typed "150000" reads "150000.00".
  EXPECT_EQ(base["base_valor"].str(), "150000.00");
  qt::FormWindow* ventana = backend.windowOf(*venta);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  QTest::qWait(300);
  EXPECT_NE(ventana->windowTitle().indexOf("COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S."), -1);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_venta")));

  // A sale on the screen: the counter's products scanned by their barcodes
  // (the soda's six-pack barcode too), one from the shelf, one discounted.
  QWidget* producto = ventana->widgetOf("TxtProducto");
  for (const char* codigo : {"7702000000018", "7702000000025", "7702000000117", "AS-001"}) {
    // The click puts the focus back in the box before each code; Return then enters it.
    QTest::mouseClick(producto, Qt::LeftButton);
    QTest::keyClicks(producto, codigo);
    QTest::keyClick(producto, Qt::Key_Return);
  }
  // Four codes are entered and the grid counts five rows. The ASSERT guards the row number used
  // next.
  ASSERT_EQ(venta->grid("TABMOV").rows(), 5);
  forms::headless::clickCell(*venta, "TABMOV", 2, 1);
  forms::headless::click(*venta, "CMD-DESCUENTO");
  forms::headless::type(*venta, "TxtDesc", "10%");
  forms::headless::press(*venta, forms::vk::kReturn);
  // Column 12 holds the discount as an amount and not as a rate: 10% giving 180 means a line of
  // 1,800.
  EXPECT_EQ(venta->grid("TABMOV").value(2, 12), Decimal(180));
  QTest::qWait(300);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_venta_lineas")));

  // The drawer button asks the register's password.
  root_.execute("UPDATE mae_cajapos SET caja_pwd_cajon = ? WHERE id = 'CAJA01'",
                {common::hashPassword(records::Text<20>("Cajon.1").str())});
  // Resumed before the click, because the password dialog has to be answered while the click is
  // being handled; the check after it expects the form already done. The callback types "Cajon.1",
  // the same text whose hash was just stored.
  cajero.reanudar();
  QTest::mouseClick(qobject_cast<QAbstractButton*>(ventana->widgetOf("CMD-CAJA")), Qt::LeftButton);
  cajero.detener();
  EXPECT_TRUE(hechos.count("FRMPWDCAJON"));

  // The copy command asks the invoice.
  cajero.reanudar();
  QTest::mouseClick(qobject_cast<QAbstractButton*>(ventana->widgetOf("CMD-COPIA")), Qt::LeftButton);
  cajero.detener();
  EXPECT_TRUE(hechos.count("FRMCOPIA"));
  // "1001" was typed in the copy form, but closing it by the window leaves the shared number
  // blank.
  EXPECT_EQ(lkCopia().numero.trimmed(), "");
  // The pictures were saved while their windows were open; they are checked at the end, from the
  // files.
  expectPicture(shot("pos_copia"), {380, 140}, 5);
  expectPicture(shot("pos_base"), {360, 120}, 5);
  expectPicture(shot("pos_cajon"), {360, 120}, 5);

  expectPicture(shot("pos_splash"), {400, 280}, 10);
  expectPicture(shot("pos_login"), {400, 240}, 10);
  expectPicture(shot("pos_venta"), {1000, 680}, 20);
  expectPicture(shot("pos_venta_lineas"), {1000, 680}, 20);
  venta->close();
}

}  // namespace
