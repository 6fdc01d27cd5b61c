// "Herramientas" > "Importar Datos" > "Movimiento Contable" in the real
// program on the demo company: the workbook dialog and the list of the rows
// refused, drawn offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <set>
#include <string>

#include "erp/menu/mnuctb.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/screenshot_test.h"

using namespace teskal;

namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class ImportarScreens : public teskal::testing::SesionDemo {};

TEST_F(ImportarScreens, TheWorkbookDialogAndTheRefusedRows) {
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());

  // The latest year with a chart of accounts for company 1 dates the rows and names the
  // movctb_cab_ table counted at the end, so both stay on the same year.
  data::Recordset rs(root_, "SELECT MAX(puc_ano) FROM mae_puc WHERE empresa = 1");
  const std::string ano = rs[0].str();
  const std::string libro = (folder_ / "contable.xlsx").string();
  auto fila = [&](double empresa, const char* num, const char* cuenta, double deb, double cre) {
    return std::vector<CeldaLibro>{empresa,
                                   std::string("CG"),
                                   std::string(num),
                                   ano + "/03/15",
                                   std::string(cuenta),
                                   0.0,
                                   std::string("10"),
                                   std::string(),
                                   std::string(),
                                   std::string("Ajuste de caja"),
                                   deb,
                                   cre};
  };
  // The heading takes sheet row 1, so the first voucher line is row 2 and the one with account
  // 999999 is row 4, the number the refusal must quote. Voucher 9101 balances, 50000 against
  // 50000.
  teskal::testing::escribirXlsx(libro, {{std::string("Empresa")},
                                        fila(1, "9101", "110505", 50000, 0),
                                        fila(1, "9101", "110510", 0, 50000),
                                        fila(1, "9102", "999999", 10, 0),
                                        fila(7, "9102", "110505", 0, 10)});

  bool dialogo = false, lista = false, ocupado = false;
  QTimer espera;
  espera.setInterval(100);
  // The import runs inside the menu call further down, which does not return while its dialogs
  // wait. This timer, fired from their event loops, is what answers them, so it must be started
  // before that call.
  QObject::connect(&espera, &QTimer::timeout, [&] {
    if (ocupado) return;  // the waits below run this timer again
    ocupado = true;
    // Frees the flag on every way out, the early returns and a failed ASSERT included. Left set,
    // it would make each later tick return at once and the open dialog would wait for good.
    struct Libre {
      bool& b;
      ~Libre() { b = false; }
    } libre{ocupado};
    QWidget* w = QApplication::activeModalWidget();
    // The first workbook dialog falls through to the next branch, which sets dialogo. A second one
    // is a failure, and is rejected so that the run can still end.
    if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible() && dialogo) {
      ADD_FAILURE() << "the dialog came back";
      // Called through QDialog because QFileDialog declares its own done protected.
      static_cast<QDialog*>(d)->done(QDialog::Rejected);
    } else if (d && d->isVisible()) {
      dialogo = true;
      QTest::qWait(200);
      EXPECT_TRUE(qt::saveScreenshot(d, shot("importar_dialogo")));
      // Typed as a person types it, then "Abrir".
      auto* nombre = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(nombre, nullptr);
      // Typed without the name's completion list, whose own file model and
      // threads only outlive the dialog.
      nombre->setCompleter(nullptr);
      nombre->selectAll();
      QTest::keyClicks(nombre, QString::fromStdString(libro));
      // Queued, so the dialog closes after this handler has returned and released ocupado; the
      // message box that follows can then be answered by a later tick.
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    } else if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
      // One list is expected. A further message fails the test with its text, and is still closed
      // so the import does not hang.
      if (lista) {
        ADD_FAILURE() << m->text().toStdString();
        m->done(QDialog::Accepted);
        return;
      }
      lista = true;
      QTest::qWait(200);
      EXPECT_TRUE(qt::saveScreenshot(m, shot("importar_rechazos")));
      EXPECT_NE(m->text().indexOf("Fila 4: La cuenta 999999 no existe"), -1)
          << m->text().toStdString();
      m->done(QDialog::Accepted);
    }
  });
  espera.start();
  forms::headless::menu(*menu, "MnuImporCtb");
  espera.stop();
  EXPECT_TRUE(dialogo);
  EXPECT_TRUE(lista);
  expectPicture(shot("importar_dialogo"), QSize(300, 200));
  expectPicture(shot("importar_rechazos"), QSize(200, 100));
  // Counts voucher headers, not lines: the two rows of 9101 make one.
  data::Recordset escritos(root_, "SELECT COUNT(*) FROM movctb_cab_" + ano +
                                      " WHERE mov_tipo = 'CG' AND mov_num = '9101'");
  EXPECT_EQ(escritos[0].int64(), 1) << "the good voucher was written";
}

}  // namespace
