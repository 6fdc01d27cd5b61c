// The instalments' viewer as a person sees it: the customer's three
// instalments listed, two marked, drawn by the Qt renderer offscreen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include "lookups/duesview/frmcuotas.h"
#include "lookups/duesview/frmcuotas_fixture.h"
#include "platform/forms/input.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

namespace teskal::duesview {
namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Adds nothing to the fixture, so the picture depends on the rows its SetUp inserts.
class CuotasScreens : public testing::CuotasTest {};

TEST_F(CuotasScreens, InstalmentsMarked) {
  unsetenv("TeskalERP");
  // Qt needs its application object before any widget is built.
  qt::application();
  qt::QtBackend backend;
  auto r = backend.open("FRMCUOTAS", "DUESVIEW.DLL");
  ASSERT_TRUE(r) << r.message;
  qt::FormWindow* w = backend.windowOf(*r.form);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  auto& g = r.form->grid("TABDOC");
  // The heading row plus three instalments; the marking below needs rows 1 and 2.
  ASSERT_EQ(g.rows(), 4);
  // Both are overdue on 10 March 2024, by 55 and 24 days, so marking them brings late interest of
  // 3,819 and 1,567.
  for (int fila : {1, 2}) forms::input::editCell(g, fila, col::kSel, "1");
  // Keeps the event loop running so pending repaints land before the capture.
  QTest::qWait(300);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("duesview_cuotas")));
  expectPicture(shot("duesview_cuotas"), {1000, 470}, 20, 5);
  r.form->close();
}

}  // namespace
}  // namespace teskal::duesview
