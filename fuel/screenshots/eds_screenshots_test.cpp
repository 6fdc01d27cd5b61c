// The service-station desk in its Qt windows, drawn offscreen: the desk
// listing the imported sales after a sales query to the stand-in and its
// import, the imported sales' pop-up menu, the payment forms of a sale and
// the provider settings dialog.
// Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "fuel/eds_fixture.h"
#include "fuel/frmpidepago.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::fuel::testing {
namespace {

namespace fs = std::filesystem;
using teskal::testing::shot;

class EdsScreens : public EdsTest {
 protected:
  void SetUp() override {
    EdsTest::SetUp();
    qt::application();
    setenv("TeskalERP", fs::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  forms::Form& ventana(qt::QtBackend& backend, const char* forma) {
    forms::OpenResult r = backend.open(forma, "FUELDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(*r.form)));
    return *r.form;
  }
};

TEST_F(EdsScreens, TheDeskWithTheImportedSalesAndTheSettings) {
  qt::QtBackend backend;
  forms::Form& f = ventana(backend, "FRMEDS");
  forms::EventArgs nodo;
  nodo.event = forms::Event::NodeClick;
  nodo.control = &f.control("tvMenu");
  nodo.nodeKey = "SIA-SAL";
  f.raise(nodo);
  f.raise(&f.control("CMD-EJECUTA"), forms::Event::Click);
  hl::clickCell(f, "TABMOV", 1, 0);
  f.raise(&f.control("mnuImpor"), forms::Event::Click);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(f), shot("eds_consultas")));
  nodo.nodeKey = "IMP-SAL";
  f.raise(nodo);
  f.raise(&f.control("CMD-EJECUTA"), forms::Event::Click);
  QTest::qWait(150);
  ASSERT_EQ(f.grid("TABMOV").rows(), 4);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(f), shot("eds_ventas")));
  teskal::testing::expectPicture(shot("eds_ventas"), QSize(1000, 600));

  // The pop-up menu of the imported sales, drawn while it is open.
  bool menu = false;
  teskal::testing::AlFrente emergente(
      [&](QWidget* popup) {
        menu = qt::saveScreenshot(popup, shot("eds_menu_ventas"));
        popup->close();
      },
      true);
  forms::EventArgs clic;
  clic.event = forms::Event::MouseUp;
  clic.control = &f.control("TABMOV");
  clic.button = forms::mouse::kRight;
  hl::clickCell(f, "TABMOV", 1, 0);
  f.raise(clic);
  emergente.detener();
  EXPECT_TRUE(menu);
  teskal::testing::expectPicture(shot("eds_menu_ventas"), QSize(120, 100), 3);

  // The payment forms of the first sale.
  linkageFormaPago().venta = 50001;
  forms::Form& pago = ventana(backend, "FRMPIDEPAGO");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(pago), shot("eds_forma_pago")));
  teskal::testing::expectPicture(shot("eds_forma_pago"), QSize(400, 250));
  pago.close();

  forms::Form& config = ventana(backend, "FRMEDSCONFIG");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(config), shot("eds_configuracion")));
  teskal::testing::expectPicture(shot("eds_configuracion"), QSize(400, 250));
  config.close();
  f.close();
}

}  // namespace
}  // namespace teskal::fuel::testing
