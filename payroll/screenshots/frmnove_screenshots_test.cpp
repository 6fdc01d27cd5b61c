// The novelties in their Qt windows, drawn offscreen: FRMNOVE on a month
// with its lines (an incapacity among them, hours with their start time), the capture by concept
// with values typed, and the working calendar. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>

#include "common/records/lookup_records.h"
#include "payroll/novedades_fixture.h"
#include "payroll/payroll_records.h"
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

// Each window the test needs goes through one helper, which opens the form, waits until its window
// is exposed and hands back both. The EXPECT checks here do not stop a test, so the caller must
// still assert the returned window.
class NovedadesScreens : public PantallasNomina<NovedadesTest> {
 protected:
  // Returns null when the form does not open, and then leaves `f` as it was: after a failure `f`
  // may still point to the form closed before, so check the result before using it.
  qt::FormWindow* ventana(qt::QtBackend& backend, const char* forma, forms::Form*& f) {
    forms::OpenResult r = backend.open(forma, "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    if (!r) return nullptr;
    f = r.form.get();
    qt::FormWindow* w = backend.windowOf(*f);
    EXPECT_TRUE(w && QTest::qWaitForWindowExposed(w));
    return w;
  }
};

TEST_F(NovedadesScreens, NovedadesPorLineaPorConceptoYCalendario) {
  qt::QtBackend backend;
  // Stored before the form opens. The two lines differ in shape: employee 1002 has a value of
  // 250000, no hour and a quantity of 0; employee 1004 has four units from 17:00 and a value of 0.
  root().execute(
      "INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc, dnov_fecini, dnov_hora, "
      "dnov_fecfin, dnov_cuotas, dnov_valor) VALUES (1, 1002, 20, '2024/09/30', NULL, "
      "'2024/09/30', 0, 250000), (1, 1004, 10, '2024/09/12', '17:00', '2024/09/12', 4, 0)");
  variablesAEnviar().clear();
  variablesAEnviar().modo = "E";
  variablesAEnviar().codigo = "2024M09";
  forms::Form* f = nullptr;
  qt::FormWindow* w = ventana(backend, "FRMNOVE", f);
  ASSERT_NE(w, nullptr);
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("nomina_novedades")));
  expectPicture(shot("nomina_novedades"));
  f->close();

  linkageNovedadesLote().lote = 1;
  qt::FormWindow* c = ventana(backend, "FRMNOVECONC", f);
  ASSERT_NE(c, nullptr);
  const auto& cbo = f->combo("CboConc");
  // The concept is found by how its text starts, so its position in the list may change. With no
  // match nothing is chosen; with several, the last one stays.
  for (int i = 0; i < cbo.listCount(); ++i)
    if (cbo.list(i).starts_with("HORA EXTRA DIURNA")) hl::chooseIndex(*f, "CboConc", i);
  // Rows 1 and 3 get values and row 2 is skipped, so the picture shows typed and untouched rows
  // together.
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 1, 3, "6"));
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 3, 3, "2"));
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(c, shot("nomina_novedades_concepto")));
  expectPicture(shot("nomina_novedades_concepto"));
  f->close();

  qt::FormWindow* k = ventana(backend, "FRMCALENDAR", f);
  ASSERT_NE(k, nullptr);
  hl::pickDate(*f, "MV1", "2026/12/15");
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(k, shot("nomina_calendario")));
  expectPicture(shot("nomina_calendario"));
  f->close();
}

}  // namespace
}  // namespace teskal::payroll
