// The several-documents finder and its list dialog as a person sees them, in
// the Qt renderer offscreen: two documents marked, one paid in part, a
// comment; and a pasted list.
#include <gtest/gtest.h>

#include <QTest>

#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/saldos_pantallas_fixture.h"
#include "tests/support/screenshot_test.h"

namespace teskal::saldos::testing {
namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Opens two forms of BALANCEPICKX.DLL by name in a Qt backend, and compares what their windows
// draw with expected pictures. Both tests stop at once if the form or its window is missing, wait
// until the window is exposed, save the screenshot and only then close the form, because the
// picture is taken from the live window.
class BalancepickxPantallas : public SaldosPantallas {};

TEST_F(BalancepickxPantallas, Balancepickx) {
  qt::application();
  qt::QtBackend backend;
  auto r = backend.open("BALANCEPICK", "BALANCEPICKX.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& f = *r.form;
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  forms::Grid& g = f.grid("TABDOC");
  // The edits below go by row number, so the row count is settled first.
  ASSERT_EQ(g.rows(), 8);
  EXPECT_TRUE(forms::headless::editCell(f, "TABDOC", 2, 10, "1"));
  EXPECT_TRUE(forms::headless::editCell(f, "TABDOC", 3, 10, "1"));
  EXPECT_TRUE(forms::headless::editCell(f, "TABDOC", 3, 9, "500000"));
  forms::headless::type(f, "TxtComenta", "ABONO FACTURAS DE ENERO Y FEBRERO");
  QTest::qWait(200);
  // Row 3 pays 500,000, so row 2 supplies the other 1,450,000 of the total.
  EXPECT_EQ(f.text("TxtTotal").text(), "1950000.00");
  EXPECT_TRUE(qt::saveScreenshot(w, shot("balancepickx")));
  expectPicture(shot("balancepickx"), {860, 520}, 20, 5);
  f.close();
}

TEST_F(BalancepickxPantallas, Frmlista) {
  // Filled before the form opens; the three lines write a number with a blank, with a hyphen and
  // without prefix.
  linkageListaSelb().lista = "FV 10234\nFV-10277\n10315";
  qt::application();
  qt::QtBackend backend;
  auto r = backend.open("FRMLISTA", "BALANCEPICKX.DLL");
  ASSERT_TRUE(r) << r.message;
  qt::FormWindow* w = backend.windowOf(*r.form);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("frmlista")));
  expectPicture(shot("frmlista"), {420, 400}, 10, 5);
  r.form->close();
}

}  // namespace
}  // namespace teskal::saldos::testing
