// The settlement run in its Qt window, drawn offscreen: the dialog with a
// month chosen and the settlement then listed in FRMNOM. Saved
// under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>

#include "payroll/liquidacion_fixture.h"
#include "payroll/screenshots/pantallas_nomina.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

namespace teskal::payroll {
namespace {

namespace hl = forms::headless;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class LiquidaScreens : public PantallasNomina<LiquidacionTest> {};

TEST_F(LiquidaScreens, UnMesLiquidadoYListado) {
  qt::QtBackend backend;
  forms::OpenResult r = backend.open("FRMLIQUIDA", "PAYDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& d = *r.form;
  qt::FormWindow* dw = backend.windowOf(d);
  ASSERT_TRUE(dw && QTest::qWaitForWindowExposed(dw));
  hl::choose(d, "CboFrec", "Mensual");
  hl::chooseIndex(d, "CboPer", 2);
  hl::type(d, "TxtAno", "2025");
  hl::pickDate(d, "TxtFec", "2025/03/31");
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(dw, shot("nomina_frmliquida")));
  expectPicture(shot("nomina_frmliquida"));
  d.close();
  // Settled as "Ejecutar" does (its message box would wait for a click here).
  sesion().execute("CALL sp_nom_liquida(1, 2025, 'Mensual   ', 3, '2025/03/31')");

  forms::OpenResult m = backend.open("FRMNOM", "PAYDESK.DLL");
  ASSERT_TRUE(m) << m.message;
  qt::FormWindow* w = backend.windowOf(*m.form);
  ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));
  hl::click(*m.form, "AMCLIQNOM");
  hl::clickCell(*m.form, "TABMOV", 1, 1);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("nomina_liquidacion_nueva")));
  expectPicture(shot("nomina_liquidacion_nueva"), QSize(1400, 650));
  m.form->close();
}

}  // namespace
}  // namespace teskal::payroll
