// "Herramientas" > "Importar Datos" > "Lumbrasca" > "Facturación" in the real
// program on the demo company, the hidden item's import run by its name as the
// menu binds it: the list of the rows refused, then the imported invoice in the sales browser,
// drawn offscreen.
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
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;

namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::expectPicture;
using teskal::testing::formaAbierta;
using teskal::testing::guardar;
using teskal::testing::pulsar;
using teskal::testing::shot;

// Writes a small workbook of invoice rows, runs the menu's import on it and checks both the
// refusals and the stored result. The import call is held by its own modal windows, so a timer
// started beforehand answers them: it types the workbook's path into the file dialog, then
// photographs, checks and closes the message listing the refused rows. Flags set by the timer
// prove afterwards that both windows appeared. Control then passes to the sales browser, opened
// from the main window, where the accepted invoice is looked up in the grid.
class ImportarVentasScreens : public teskal::testing::SesionDemo {};

TEST_F(ImportarVentasScreens, TheRefusedRowsAndTheImportedInvoiceInTheSalesBrowser) {
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  qt::FormWindow* principal = backend.windowOf(*menu);
  ASSERT_NE(principal, nullptr);

  // Both date cells carry today's date, because the browser is later searched among the invoices
  // of the day.
  const std::string hoy = forms::Date::today().text();
  auto fila = [&](const char* numero, const char* producto, double cantidad, double costo,
                  double precio) {
    // Thirty cells, counted from zero; those not assigned below stay as empty strings.
    std::vector<CeldaLibro> r(30, std::string());
    r[0] = std::string("FV");
    r[1] = std::string("N");
    r[2] = std::string(numero);
    r[5] = hoy;
    r[6] = hoy;
    r[8] = 1.0;
    r[9] = 900321457.0;
    r[10] = 80234561.0;
    r[11] = std::string("NORTE");
    r[12] = std::string("BOGOT");
    r[13] = std::string("20");
    r[14] = std::string("CONTRATO 12 MARZO");
    r[19] = std::string("CTO-12");
    r[21] = std::string(producto);
    r[22] = cantidad;
    r[24] = costo;
    r[27] = std::string("SUMINISTRO DEL CONTRATO");
    r[28] = precio;
    // Quantities arrive negative, so the sign is turned for the amount: -2 units at 15000 give
    // 30000.
    r[29] = precio * -cantidad;
    return r;
  };
  const std::string libro = (folder_ / "lumbrasca.xlsx").string();
  // A branch the company does not have: its row listed.
  auto quince = fila("L-3003", "PA-001", -1, -12000, 15000);
  quince[12] = std::string("ZZZ");
  // The heading takes row 1, so L-3001 fills rows 2 and 3, the unknown product is row 4 and the
  // unknown branch row 5, the numbers expected in the message.
  teskal::testing::escribirXlsx(libro, {{std::string("Tipo")},
                                        fila("L-3001", "PA-001", -2, -24000, 15000),
                                        fila("L-3001", "AS-001", -1, -8500, 12900),
                                        fila("L-3002", "NO-EXISTE", -1, -100, 200),
                                        quince});

  bool dialogo = false, lista = false, ocupado = false;
  QTimer espera;
  espera.setInterval(100);
  QObject::connect(&espera, &QTimer::timeout, [&] {
    if (ocupado) return;  // the waits below run this timer again
    ocupado = true;
    // Clears the flag on every way out of the handler, including the return inside a failed
    // ASSERT; left set, it would make later ticks do nothing.
    struct Libre {
      bool& b;
      ~Libre() { b = false; }
    } libre{ocupado};
    QWidget* w = QApplication::activeModalWidget();
    if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
      dialogo = true;
      auto* nombre = d->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(nombre, nullptr);
      // Typed without the name's completion list, whose own file model and
      // threads only outlive the dialog.
      nombre->setCompleter(nullptr);
      nombre->selectAll();
      QTest::keyClicks(nombre, QString::fromStdString(libro));
      // Queued, so the dialog is accepted only after this handler has returned to the event loop.
      QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    } else if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
      // One message is expected. A further one fails the test with its text, and is still closed
      // so that the import can go on.
      if (lista) {
        ADD_FAILURE() << m->text().toStdString();
        m->done(QDialog::Accepted);
        return;
      }
      lista = true;
      QTest::qWait(200);
      EXPECT_TRUE(qt::saveScreenshot(m, shot("importar_ventas_rechazos")));
      EXPECT_NE(m->text().indexOf("Fila 4: El producto NO-EXISTE no existe"), -1)
          << m->text().toStdString();
      EXPECT_NE(m->text().indexOf("Fila 5: La sucursal ZZZ no existe"), -1)
          << m->text().toStdString();
      m->done(QDialog::Accepted);
    }
  });
  espera.start();
  MNUCTB::importacion("MnuFact")(*menu);
  espera.stop();
  EXPECT_TRUE(dialogo);
  EXPECT_TRUE(lista);
  expectPicture(shot("importar_ventas_rechazos"), QSize(200, 100));

  // The sales browser's invoices of the day list the imported one.
  pulsar(principal, "CMD-MOVFAC");
  std::shared_ptr<forms::Form> ven;
  // Waits up to 100 times 50 ms, about five seconds, for the browser to open.
  for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
  ASSERT_NE(ven, nullptr);
  qt::FormWindow* ventas = backend.windowOf(*ven);
  ASSERT_NE(ventas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));
  pulsar(ventas, "AMCBFAC");
  const auto& g = ven->grid("tabven");
  bool visto = false;
  // Starts at 1 to skip the heading row; the number may be just part of its cell's text.
  for (int f = 1; f < g.rows(); ++f)
    visto = visto ||
            (g.textMatrix(f, 1) == "FV" && g.textMatrix(f, 2).find("L-3001") != std::string::npos);
  EXPECT_TRUE(visto);
  guardar(ventas, "importar_ventas_factura");
  ven->close();
}

}  // namespace
