// The viewer control Kwx1 on a form shown by Qt: placed hidden where the form
// says, and printing through the system's printers.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "platform/forms/report_viewer.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"

namespace teskal::qt {
namespace {

using namespace teskal::forms;

class FrmReportes : public Form {
 public:
  FrmReportes() : Form("FrmReportes") {
    setCaption("Generación de Informes");
    setSize(400, 300);
    add<ReportViewer>("Kwx1", {312, 13, 36, 36}).setVisible(false);
  }
};

TEST(Kwx1View, PlacedHiddenAndPrintingThroughQt) {
  setReportPrinter({});
  QtBackend backend;
  auto form = std::make_shared<FrmReportes>();
  show(form, nullptr, false);
  FormWindow* window = backend.windowOf(*form);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  window->flush();
  auto* mark = qobject_cast<QLabel*>(window->widgetOf("Kwx1"));
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->isVisible());
  EXPECT_EQ(mark->geometry(), QRect(312, 13, 36, 36));
  EXPECT_TRUE(hasReportPrinter());
  form->requestClose(CloseReason::Program);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  setReportPrinter({});
}

}  // namespace
}  // namespace teskal::qt
