// The single-choice balance finder as a person sees it, in the Qt renderer
// offscreen: a customer's open documents with their days overdue.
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

class BalancepickPantallas : public SaldosPantallas {};

TEST_F(BalancepickPantallas, Balancepick) {
  qt::application();
  qt::QtBackend backend;
  auto r = backend.open("BALANCEPICK", "BALANCEPICK.DLL");
  ASSERT_TRUE(r) << r.message;
  qt::FormWindow* w = backend.windowOf(*r.form);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  forms::headless::clickCell(*r.form, "TABDOC", 3, 1);
  QTest::qWait(200);
  EXPECT_EQ(r.form->grid("TABDOC").rows(), 8);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("balancepick")));
  expectPicture(shot("balancepick"), {690, 430}, 20, 5);
  r.form->close();
}

}  // namespace
}  // namespace teskal::saldos::testing
