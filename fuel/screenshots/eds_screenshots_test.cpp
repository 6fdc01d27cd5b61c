// The service-station desk in its Qt windows, drawn offscreen: the desk
// listing the imported sales after a sales query to the stand-in and its
// import, and the provider settings dialog.
// Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTest>
#include <filesystem>

#include "fuel/eds_fixture.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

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
  f.grid("TABMOV").setRow(1);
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

  forms::Form& config = ventana(backend, "FRMEDSCONFIG");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(config), shot("eds_configuracion")));
  teskal::testing::expectPicture(shot("eds_configuracion"), QSize(400, 250));
  config.close();
  f.close();
}

}  // namespace
}  // namespace teskal::fuel::testing
