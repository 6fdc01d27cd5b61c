// The sample library's forms, opened by name through the Qt backend, as the
// programs open their modules; pictures of both are saved for people to see.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"

namespace teskal::qt {
namespace {

QString screenshotPath(const QString& name) {
  return QCoreApplication::applicationDirPath() + "/../screenshots/" + name + ".png";
}

TEST(SampleLibraryInQt, FormsOpenByNameAndCallEachOther) {
  QtBackend backend;
  forms::OpenResult r = backend.open("frmuno", "SampleDesk.DLL");
  ASSERT_TRUE(r) << r.message;
  FormWindow* uno = backend.windowOf(*r.form);
  ASSERT_NE(uno, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(uno));
  EXPECT_EQ(uno->windowTitle(), "Teskal - Ejemplo Uno");
  QTest::keyClicks(uno->widgetOf("TXT-NOMBRE"), "Ana");
  EXPECT_EQ(r.form->text("TXT-NOMBRE").text(), "Ana");
  EXPECT_TRUE(saveScreenshot(uno, screenshotPath("FRMUNO")));

  // FRMDOS is called: while its nested loop runs, it is drawn, edited and accepted.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dos = qobject_cast<FormWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(dos, nullptr);
    seen = true;
    EXPECT_EQ(dos->form().name(), "FRMDOS");
    auto* nombre = qobject_cast<QLineEdit*>(dos->widgetOf("TXT-NOMBRE"));
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(nombre->text(), "Ana");
    nombre->setFocus();
    QTest::keyClick(nombre, Qt::Key_End);
    QTest::keyClicks(nombre, " Mar");
    QTest::sendKeyEvent(QTest::Click, nombre, Qt::Key_Iacute, QString("í"), Qt::NoModifier);
    QTest::keyClicks(nombre, "a");
    EXPECT_TRUE(saveScreenshot(dos, screenshotPath("FRMDOS")));
    QTest::keyClick(nombre, Qt::Key_Return);  // the default button
  });
  QTest::mouseClick(qobject_cast<QPushButton*>(uno->widgetOf("CMD-DOS")), Qt::LeftButton);
  EXPECT_TRUE(seen);
  EXPECT_EQ(r.form->label("LBL-RESULTADO").caption(), "Aceptado: Ana María");
  EXPECT_EQ(qobject_cast<QLabel*>(uno->widgetOf("LBL-RESULTADO"))->text(), "Aceptado: Ana María");

  QTest::mouseClick(qobject_cast<QPushButton*>(uno->widgetOf("CMD-SALIR")), Qt::LeftButton);
  EXPECT_FALSE(r.form->isOpen());
  EXPECT_EQ(backend.windowOf(*r.form), nullptr);
}

TEST(SampleLibraryInQt, AMissingFormIsAFailureNotACrash) {
  QtBackend backend;
  forms::OpenResult r = backend.open("FRMTRES", "SAMPLEDESK.DLL");
  EXPECT_EQ(r.status, forms::OpenResult::Status::NoForm);
  EXPECT_FALSE(r.message.empty());
}

}  // namespace
}  // namespace teskal::qt
