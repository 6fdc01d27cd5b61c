// The sample library's forms, opened by name through the Qt backend, as the
// programs open their modules; pictures of them are saved for people to see.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/test_database.h"

namespace teskal::qt {
namespace {

// The folder hangs off the program's own directory, so the pictures land in the same place
// whatever the working directory is. saveScreenshot makes the folder when it is absent.
QString screenshotPath(const QString& name) {
  return QCoreApplication::applicationDirPath() + "/../screenshots/" + name + ".png";
}

TEST(SampleLibraryInQt, FormsOpenByNameAndCallEachOther) {
  QtBackend backend;
  // The last test spells this library in capitals, and both spellings have to open it.
  forms::OpenResult r = backend.open("frmuno", "SampleDesk.DLL");
  ASSERT_TRUE(r) << r.message;
  FormWindow* uno = backend.windowOf(*r.form);
  ASSERT_NE(uno, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(uno));
  EXPECT_EQ(uno->windowTitle(), "Teskal - Ejemplo Uno");
  // The keys go to the widget and the text is read back from the form's own control, so this
  // checks the way from window to form.
  QTest::keyClicks(uno->widgetOf("TXT-NOMBRE"), "Ana");
  EXPECT_EQ(r.form->text("TXT-NOMBRE").text(), "Ana");
  EXPECT_TRUE(saveScreenshot(uno, screenshotPath("FRMUNO")));

  // FRMDOS is called: while its nested loop runs, it is drawn, edited and accepted.
  bool seen = false;
  // The timer is set before the click because that click does not return until FRMDOS closes. It
  // fires inside the nested loop, and a failed ASSERT here leaves only the lambda, not the test.
  QTimer::singleShot(0, [&] {
    auto* dos = qobject_cast<FormWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(dos, nullptr);
    seen = true;
    EXPECT_EQ(dos->form().name(), "FRMDOS");
    auto* nombre = qobject_cast<QLineEdit*>(dos->widgetOf("TXT-NOMBRE"));
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(nombre->text(), "Ana");
    nombre->setFocus();
    // End drops any selection and puts the cursor after "Ana", so the typing adds to the name and
    // does not replace it.
    QTest::keyClick(nombre, Qt::Key_End);
    QTest::keyClicks(nombre, " Mar");
    QTest::sendKeyEvent(QTest::Click, nombre, Qt::Key_Iacute, QString("í"), Qt::NoModifier);
    QTest::keyClicks(nombre, "a");
    EXPECT_TRUE(saveScreenshot(dos, screenshotPath("FRMDOS")));
    QTest::keyClick(nombre, Qt::Key_Return);  // the default button
  });
  QTest::mouseClick(qobject_cast<QPushButton*>(uno->widgetOf("CMD-DOS")), Qt::LeftButton);
  // Had the timer found no modal window, the checks inside it would have been cut short; this flag
  // shows that they were reached.
  EXPECT_TRUE(seen);
  EXPECT_EQ(r.form->label("LBL-RESULTADO").caption(), "Aceptado: Ana María");
  EXPECT_EQ(qobject_cast<QLabel*>(uno->widgetOf("LBL-RESULTADO"))->text(), "Aceptado: Ana María");

  QTest::mouseClick(qobject_cast<QPushButton*>(uno->widgetOf("CMD-SALIR")), Qt::LeftButton);
  // The form object is still there to be asked after closing; only its window is gone.
  EXPECT_FALSE(r.form->isOpen());
  EXPECT_EQ(backend.windowOf(*r.form), nullptr);
}

// The library's name is a good one and only the form is lacking, so the status has to be NoForm,
// with a message to show.
TEST(SampleLibraryInQt, AMissingFormIsAFailureNotACrash) {
  QtBackend backend;
  forms::OpenResult r = backend.open("FRMTRES", "SAMPLEDESK.DLL");
  EXPECT_EQ(r.status, forms::OpenResult::Status::NoForm);
  EXPECT_FALSE(r.message.empty());
}

class SampleMasterInQt : public teskal::testing::DatabaseTest {};

// The sample master on its database, drawn with a row listed and shown.
TEST_F(SampleMasterInQt, ListsAndShowsARow) {
  // The rows go in before the form opens, since the grid is checked right after opening with no
  // refresh between.
  data::Connection root(connectionText());
  root.execute(
      "INSERT INTO mae_muestras (empresa, cod, nombre, tipo, valor, activo) VALUES "
      "(1, 1, 'Tornillo de acero', 'Producto', 1500.5, 1), (1, 2, 'Asesoría', 'Servicio', 0, 0)");
  conexionAdo().texto = connectionText();
  // Company 1 is the empresa of both rows inserted above.
  linkageEmpresa().codigo = 1;
  QtBackend backend;
  forms::OpenResult r = backend.open("FRMMUESTRAS", "SAMPLEDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  FormWindow* w = backend.windowOf(*r.form);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  // Two records make three rows because row 0 is the heading; row 1 is then the first record.
  ASSERT_EQ(r.form->grid("GRD-MUESTRAS").rows(), 3);
  r.form->grid("GRD-MUESTRAS").setRow(1);
  // The row was set by code, so the Click that makes the form show it is raised by hand.
  r.form->raise(&r.form->grid("GRD-MUESTRAS"), forms::Event::Click);
  EXPECT_EQ(qobject_cast<QLineEdit*>(w->widgetOf("TXT-NOMBRE"))->text(), "Tornillo de acero");
  EXPECT_TRUE(saveScreenshot(w, screenshotPath("FRMMUESTRAS")));
  r.form->close();
}

}  // namespace
}  // namespace teskal::qt
