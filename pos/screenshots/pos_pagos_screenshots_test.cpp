// The payment dialogs of the point of sale as the cashier sees them, drawn by
// the Qt renderer offscreen: the cash, card and gift-voucher dialogs with an
// amount typed, saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/records/pos_records.h"
#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/schema.h"
#include "platform/forms/report_viewer.h"
#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "pos/conexion_pos.h"
#include "pos/frmbono.h"
#include "pos/frmefectivo.h"
#include "pos/frmtcred.h"
#include "pos/mnupos.h"
#include "pos/pos_forms.h"
#include "pos/pos_test_support.h"
#include "pos/screenshots/caja_demo_fixture.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Opens the dialog, types as a person does, takes its picture and closes it
// with the window's button (nothing is accepted).
void fotografiar(std::shared_ptr<forms::Form> dialogo, const char* valor, const char* concepto,
                 const char* nombre) {
  // The callback may be called again while the dialog is still up. This flag is set before the
  // first wait, so the dialog is filled and photographed once.
  bool hecho = false;
  teskal::testing::AlFrente cajero([&](QWidget* frente) {
    auto* w = qobject_cast<qt::FormWindow*>(frente);
    // A null widget or one that is not a form's window makes the cast null, and the callback
    // leaves it for a later call.
    if (hecho || !w) return;
    hecho = true;
    // A failure is recorded without leaving the callback: the dialog still has to be closed below,
    // or the modal show would keep waiting.
    if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << nombre << " never became active";
    if (concepto) QTest::keyClicks(w->widgetOf("TxtConcepto"), concepto);
    QWidget* caja = w->widgetOf("TxtValor");
    QTest::mouseClick(caja, Qt::LeftButton);
    QTest::qWait(50);
    // With the present amount selected, the keys replace it; otherwise they would be added to what
    // the box already shows.
    if (auto* l = qobject_cast<QLineEdit*>(caja)) l->selectAll();
    QTest::keyClicks(caja, valor);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre)));
    w->close();
  });
  // The callback has to be in place before this call, because it fills and closes the dialog while
  // the call is running.
  forms::show(std::move(dialogo), nullptr, true);
  // Stopped before the locals it captured by reference go out of scope.
  cajero.detener();
  EXPECT_TRUE(hecho) << nombre;
}

TEST(PosPaymentScreens, CashCardAndVoucherDialogs) {
  qt::application();
  qt::QtBackend backend;
  pos::registerPosForms();
  lkEfectivo().valor = 0;
  lkTarjeta().clear();
  // The record is shared by the card and voucher dialogs, so it is cleared and given a total
  // before either opens. 47,600 is the card's 20,000 plus the voucher's 27,600.
  lkTarjeta().total = Decimal(47600);
  fotografiar(std::make_shared<pos::FRMEFECTIVO>(), "50000", nullptr, "pos_efectivo");
  fotografiar(std::make_shared<pos::FRMTCRED>(), "20000", "APROB 004512", "pos_tarjeta");
  fotografiar(std::make_shared<pos::FRMBONO>(), "27600", "P-0024", "pos_bono");
  // Amounts were typed in the dialogs but each was closed by its window, so the shared record must
  // still hold zero.
  EXPECT_TRUE(lkTarjeta().valor.value().isZero()) << "closed without accepting";
  expectPicture(shot("pos_efectivo"), {360, 120}, 5);
  expectPicture(shot("pos_tarjeta"), {400, 180}, 5);
  expectPicture(shot("pos_bono"), {400, 180}, 5);
}

// A sale at the demo register in the Qt window, as the cashier makes it: the
// products scanned, paid in cash, by card and with a voucher, the change
// announced, the drawer and the ticket; pictures of the screen with its
// payments and of the change message.
class PosSaleScreens : public pos::testing::CajaDemo {
 protected:
  // The order matters: prepararCaja comes first, and the connection file is then written from the
  // connection text with this test's login in place of its user. The forms are registered and the
  // temporary root set before a test body opens the sale screen.
  void SetUp() override {
    prepararCaja("teskal-pagos-pos", "caja", "Luisa Fernanda Gómez", kClave, "IngresoPago");
    auto ingreso = data::parseConnectionText(connectionText());
    ingreso.user = login_;
    ingreso.password = "ingreso";
    pos::testing::escribirRegistroPos(
        folder_ / pos::kArchivoConexionPos,
        pos::testing::registroPos(data::formatConnectionText(ingreso), "CAJA01"));
    pos::registerPosForms();
    // The ticket's PDF is named by the sale: each walk writes its own copy,
    // so two walks that both sell ticket FP 4 never read each other's.
    entorno_.poner("TESKAL_TEMP_ROOT", (folder_ / "perfil").string());
  }
  // One constant serves both sides: the register is prepared with it and the login form is typed
  // with it, so the two cannot drift apart.
  static constexpr const char* kClave = "Caja.2024";
  teskal::testing::EntornoTemporal entorno_;
};

// The test's own code clicks products and payment buttons, while the callback answers whatever
// form or message comes to the front. They meet in the queue of steps: each payment button must
// bring up the form at its head.
TEST_F(PosSaleScreens, ASalePaidEveryWay) {
  qt::application();
  qt::QtBackend backend;
  std::vector<std::string> avisos;
  int tiquetes = 0;
  // Stands in for the printer: it counts the tickets and reports success, so the sale can finish
  // without printing anything. It holds a reference to a local and is taken out again before the
  // test ends.
  forms::setReportPrinter([&](const forms::ReportPrintRequest&, std::string&) {
    ++tiquetes;
    return true;
  });
  // What each dialog is given, in the order the cashier meets them.
  struct Paso {
    const char* form;
    const char* valor;
    const char* concepto;
  };
  // The order is that of the buttons clicked below. The payments add up to 5,000 + 1,000 + 1,000 +
  // 1,500 = 8,500, and the announced change of 1,000 leaves 7,500 for the products.
  std::deque<Paso> pasos{{"FRMEFECTIVO", "5000", nullptr},
                         {"FRMTCRED", "1000", "APROB 1203"},
                         {"FRMTCRED", "1000", "APROB 1204"},
                         {"FRMBONO", "1500", "P-0031"}};
  bool cambio = false;
  std::string poleNombre, poleValor;  // the pole display while the change is told
  std::shared_ptr<pos::MNUPOS> venta;
  // Null until the sale screen has been shown. The callback reads it only for the change message,
  // which comes after the total is clicked.
  qt::FormWindow* ventana = nullptr;
  teskal::testing::AlFrente cajero([&](QWidget* activo) {
    if (auto* m = qobject_cast<QMessageBox*>(activo)) {
      // Every message is kept, expected or not, so that the comparison at the end also catches an
      // extra one.
      avisos.push_back(m->text().toStdString());
      if (m->text() == "RETORNE CAMBIO" && !cambio) {
        // Set before the wait and the pictures, so that they are taken for the first change
        // message only.
        cambio = true;
        QTest::qWait(100);
        EXPECT_TRUE(qt::saveScreenshot(m, shot("pos_retorne_cambio")));
        // Both boxes are read while the message is still open, since the change is on the display
        // only while it is being told.
        poleNombre =
            qobject_cast<QLineEdit*>(ventana->widgetOf("TxtNomProducto"))->text().toStdString();
        poleValor = qobject_cast<QLineEdit*>(ventana->widgetOf("TXTPOLEDIS"))->text().toStdString();
        EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_cambio_visor")));
      }
      m->accept();
      return;
    }
    auto* w = qobject_cast<qt::FormWindow*>(activo);
    if (!w) return;
    const std::string form = w->form().name();
    if (form == "FRMBV") {
      // Closed only once its CmStatic1 has been seen; if it has not, the form stays for a later
      // call.
      if (teskal::testing::esperarQueSeVea(w->widgetOf("CmStatic1"))) w->close();
      return;
    }
    if (form == "FRMPWD") {
      QTest::keyClicks(w->widgetOf("TXT-USUARIO"), QString::fromStdString(id_));
      QTest::keyClicks(w->widgetOf("TXT-CLAVE"), kClave);
      QTest::mouseClick(qobject_cast<QAbstractButton*>(w->widgetOf("cmd-Aceptar")), Qt::LeftButton);
      return;
    }
    // The day's base is no payment and has no place in the queue, so it is answered with an amount
    // of its own and takes no step away.
    const bool base = form == "FRMBASEDIA";
    // A form other than the one at the head of the queue is left alone. A missing or misplaced
    // dialog therefore leaves steps over, and the check for an empty queue fails.
    if (!base && (pasos.empty() || form != pasos.front().form)) return;
    if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << form << " never became active";
    // A copy, not a reference: the next line removes the element from the queue while its values
    // are still to be typed. Removing it now also lets the second FRMTCRED find its own step.
    const Paso p = base ? Paso{"FRMBASEDIA", "150000", nullptr} : pasos.front();
    if (!base) pasos.pop_front();
    if (p.concepto) {
      // The dialog shows the last payment's text: the cashier types over it.
      QWidget* concepto = w->widgetOf("TxtConcepto");
      QTest::mouseClick(concepto, Qt::LeftButton);
      if (auto* l = qobject_cast<QLineEdit*>(concepto)) l->selectAll();
      QTest::keyClicks(concepto, p.concepto);
    }
    QWidget* caja = w->widgetOf("TxtValor");
    QTest::mouseClick(caja, Qt::LeftButton);
    QTest::qWait(50);
    if (auto* l = qobject_cast<QLineEdit*>(caja)) l->selectAll();
    QTest::keyClicks(caja, p.valor);
    // End accepts the amount, where the dialogs' own pictures are taken without accepting.
    QTest::keyClick(caja, Qt::Key_End);
  });
  venta = std::make_shared<pos::MNUPOS>();
  // The login comes up during this call, so the callback must already be running. The assertion
  // after it stops the test if the screen did not stay open.
  forms::show(venta, nullptr, false);
  ASSERT_TRUE(venta->isOpen());
  ventana = backend.windowOf(*venta);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  QWidget* producto = ventana->widgetOf("TxtProducto");
  for (const char* codigo : {"7702000000018", "7702000000025", "7702000000032", "7702000000049"}) {
    QTest::mouseClick(producto, Qt::LeftButton);
    QTest::keyClicks(producto, codigo);
    QTest::keyClick(producto, Qt::Key_Return);
  }
  // One heading row and the four products scanned.
  ASSERT_EQ(venta->grid("TABMOV").rows(), 5);
  for (const char* boton : {"CMD-EFECTIVO", "CMD-TARDEB", "CMD-TARCRE", "CMD-SODEXO"})
    QTest::mouseClick(qobject_cast<QAbstractButton*>(ventana->widgetOf(boton)), Qt::LeftButton);
  // Each click returns after its dialog has been answered, so all four steps must be used up by
  // now.
  EXPECT_TRUE(pasos.empty());
  // The heading row and four payments; the two card payments stay on separate rows.
  ASSERT_EQ(venta->grid("VSFPago").rows(), 5);
  QTest::qWait(300);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_venta_pagos")));
  QTest::mouseClick(qobject_cast<QAbstractButton*>(ventana->widgetOf("CMD-TOTALFAC")),
                    Qt::LeftButton);
  cajero.detener();
  // The printer hook outlives this test, but the counter it refers to does not.
  forms::setReportPrinter({});
  EXPECT_TRUE(cambio) << (avisos.empty() ? "" : avisos.back());
  EXPECT_EQ(avisos, (std::vector<std::string>{"RETORNE CAMBIO"}));
  // While it is told the pole display shows the change, without its sign.
  EXPECT_EQ(poleNombre, "CAMBIO");
  EXPECT_EQ(poleValor, "$1,000.00");
  EXPECT_EQ(tiquetes, 1);
  // Only the heading row is left.
  EXPECT_EQ(venta->grid("TABMOV").rows(), 1) << "cleared for the next sale";
  // The demo's register sold FP 1 to 3 that month.
  EXPECT_EQ(venta->ultimaVenta().trimmed(), "4");
  expectPicture(shot("pos_venta_pagos"), {1000, 680}, 20);
  venta->close();
}

// A discount above the product, typed in the Qt window: taken as typed, with
// no message; a picture of the screen with it.
class PosDiscountScreens : public PosSaleScreens {};

// The callback handles only the forms that lead up to the sale screen. Any message is recorded and
// accepted, so an unexpected one cannot block the test but still makes it fail.
TEST_F(PosDiscountScreens, ADiscountAboveTheProductIsTakenAsTyped) {
  qt::application();
  qt::QtBackend backend;
  std::vector<std::string> avisos;
  teskal::testing::AlFrente cajero([&](QWidget* activo) {
    if (auto* m = qobject_cast<QMessageBox*>(activo)) {
      avisos.push_back(m->text().toStdString());
      m->accept();
      return;
    }
    auto* w = qobject_cast<qt::FormWindow*>(activo);
    if (!w) return;
    const std::string form = w->form().name();
    if (form == "FRMBV") {
      if (teskal::testing::esperarQueSeVea(w->widgetOf("CmStatic1"))) w->close();
    } else if (form == "FRMPWD") {
      QTest::keyClicks(w->widgetOf("TXT-USUARIO"), QString::fromStdString(id_));
      QTest::keyClicks(w->widgetOf("TXT-CLAVE"), kClave);
      QTest::mouseClick(qobject_cast<QAbstractButton*>(w->widgetOf("cmd-Aceptar")), Qt::LeftButton);
    } else if (form == "FRMBASEDIA") {
      if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << form << " never became active";
      QWidget* caja = w->widgetOf("TxtValor");
      QTest::mouseClick(caja, Qt::LeftButton);
      QTest::qWait(50);
      if (auto* l = qobject_cast<QLineEdit*>(caja)) l->selectAll();
      QTest::keyClicks(caja, "150000");
      QTest::keyClick(caja, Qt::Key_End);
    }
  });
  auto venta = std::make_shared<pos::MNUPOS>();
  forms::show(venta, nullptr, false);
  ASSERT_TRUE(venta->isOpen());
  qt::FormWindow* ventana = backend.windowOf(*venta);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  QWidget* producto = ventana->widgetOf("TxtProducto");
  QTest::mouseClick(producto, Qt::LeftButton);
  QTest::keyClicks(producto, "7702000000018");
  QTest::keyClick(producto, Qt::Key_Return);
  ASSERT_EQ(venta->grid("TABMOV").rows(), 2);
  // Kept from before the discount, to show afterwards that the total moved.
  const Decimal total = venta->text("TxtTOTAL").value();
  auto* lineas = qobject_cast<QTableView*>(ventana->widgetOf("TABMOV"));
  ASSERT_NE(lineas, nullptr);
  // A table view takes its mouse events on the viewport, and visualRect answers in the viewport's
  // coordinates. Model row 0 is the product's line, which the grid counts as row 1 after its
  // heading.
  QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {},
                    lineas->visualRect(lineas->model()->index(0, 1)).center());
  QTest::mouseClick(qobject_cast<QAbstractButton*>(ventana->widgetOf("CMD-DESCUENTO")),
                    Qt::LeftButton);
  QWidget* descuento = ventana->widgetOf("TxtDesc");
  QTest::mouseClick(descuento, Qt::LeftButton);
  QTest::keyClicks(descuento, "150%");
  QTest::keyClick(descuento, Qt::Key_Return);
  QTest::qWait(300);
  cajero.detener();
  // The text after the check is evaluated only when it fails, and then the list has a first
  // message to show.
  EXPECT_TRUE(avisos.empty()) << avisos.front();
  // The percentage must stay at 150, not be cut to 100. The next two checks ask only that an
  // amount was worked out and that the total changed.
  EXPECT_EQ(venta->grid("TABMOV").value(1, 11), Decimal(150));
  EXPECT_NE(venta->grid("TABMOV").value(1, 12), Decimal());
  EXPECT_NE(venta->text("TxtTOTAL").value(), total);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_descuento_mayor")));
  expectPicture(shot("pos_descuento_mayor"), {1000, 680}, 20);
  venta->close();
}

// The cashier's first day at a register without a printer, in the Qt window:
// the installation's password replaced at the login, the day's base accepted
// with End, one sale paid in cash, and its ticket saved as a PDF, the
// cashier told where.
// A click whose handler shows a message: made once the cashier's tick has
// returned, so the next tick answers the message.
void pulsarLuego(QWidget* boton) {
  // The zero timer fires when the event loop next runs, so this should be the last thing a tick
  // does. The button is also the timer's context: if it is destroyed first, the click is dropped.
  QTimer::singleShot(0, boton, [boton] { QTest::mouseClick(boton, Qt::LeftButton); });
}

// A database of its own: the demo's register written once per suite.
class PosFirstDayScreens : public PosSaleScreens {};

TEST_F(PosFirstDayScreens, TheFirstDayAtARegisterWithoutAPrinter) {
  qt::application();
  qt::QtBackend backend;
  // The message about the saved PDF appears only without a printer, so elsewhere the test is
  // skipped before it writes any file.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  // The unnamed stream is closed at the end of this statement, so the setting is on disk before
  // the permissions change and before the login.
  std::ofstream(folder_ / "teskal.conf") << "CLAVE-CAJERO-INICIAL=" << kClave << "\n";
  std::filesystem::permissions(folder_ / "teskal.conf", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::owner_write);
  std::vector<std::string> avisos;
  bool clave = false, tiquete = false;
  teskal::testing::AlFrente cajero([&](QWidget* activo) {
    if (auto* m = qobject_cast<QMessageBox*>(activo)) {
      avisos.push_back(m->text().toStdString());
      // Only the beginning is compared, because the rest of the message changes with the sale's
      // number and folder.
      if (m->text().startsWith("No hay una impresora instalada") && !tiquete) {
        tiquete = true;
        // Kept at once: another register's test may write the same name.
        const std::string dicho = m->text().toStdString();
        // The mark is 11 characters long, so the path starts at en + 11: "... en PDF en
        // /tmp/a.pdf" gives "/tmp/a.pdf". Without the mark nothing is copied, since npos + 11
        // would wrap round to 10.
        const std::size_t en = dicho.find(" en PDF en ");
        // With an error code the copy does not throw, so no exception leaves the callback.
        std::error_code ec;
        if (en != std::string::npos)
          std::filesystem::copy_file(dicho.substr(en + 11), folder_ / "tiquete.pdf",
                                     std::filesystem::copy_options::overwrite_existing, ec);
        QTest::qWait(100);
        EXPECT_TRUE(qt::saveScreenshot(m, shot("pos_tiquete_pdf")));
      }
      m->accept();
      return;
    }
    auto* w = qobject_cast<qt::FormWindow*>(activo);
    if (!w) return;
    const std::string form = w->form().name();
    if (form == "FRMBV") {
      if (teskal::testing::esperarQueSeVea(w->widgetOf("CmStatic1"))) w->close();
    } else if (form == "FRMPWD") {
      // Once the password has been replaced the old one is no longer typed, even if the login form
      // is still in front.
      if (clave) return;
      QTest::keyClicks(w->widgetOf("TXT-USUARIO"), QString::fromStdString(id_));
      QTest::keyClicks(w->widgetOf("TXT-CLAVE"), kClave);
      pulsarLuego(w->widgetOf("cmd-Aceptar"));
    } else if (form == "FRMCLAVEINICIAL" && !clave) {
      clave = true;
      if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << form << " never became active";
      // The new password goes into both boxes, the second being its confirmation.
      for (const char* caja : {"TXT-PWD2", "TXT-PWD3"}) {
        QTest::mouseClick(w->widgetOf(caja), Qt::LeftButton);
        QTest::keyClicks(w->widgetOf(caja), "Propia.Caja9");
      }
      EXPECT_TRUE(qt::saveScreenshot(w, shot("pos_clave_inicial")));
      pulsarLuego(w->widgetOf("CMD-ACEPTAR"));
    } else if (form == "FRMBASEDIA" || form == "FRMEFECTIVO") {
      if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << form << " never became active";
      QWidget* caja = w->widgetOf("TxtValor");
      QTest::mouseClick(caja, Qt::LeftButton);
      QTest::qWait(50);
      if (auto* l = qobject_cast<QLineEdit*>(caja)) l->selectAll();
      // 10,000 in cash pays for the single product of 2,500, with change left over.
      QTest::keyClicks(caja, form == "FRMBASEDIA" ? "150000" : "10000");
      QTest::keyClick(caja, Qt::Key_End);
    }
  });
  auto venta = std::make_shared<pos::MNUPOS>();
  forms::show(venta, nullptr, false);
  ASSERT_TRUE(venta->isOpen()) << (avisos.empty() ? "" : avisos.back());
  EXPECT_TRUE(clave);
  // The initial password serves once: after it is replaced, the setting must be gone.
  EXPECT_FALSE(os::installationSetting("CLAVE-CAJERO-INICIAL")) << "it left the settings file";
  qt::FormWindow* ventana = backend.windowOf(*venta);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  QWidget* producto = ventana->widgetOf("TxtProducto");
  QTest::mouseClick(producto, Qt::LeftButton);
  QTest::keyClicks(producto, "7702000000018");
  QTest::keyClick(producto, Qt::Key_Return);
  QTest::mouseClick(qobject_cast<QAbstractButton*>(ventana->widgetOf("CMD-EFECTIVO")),
                    Qt::LeftButton);
  QTest::mouseClick(qobject_cast<QAbstractButton*>(ventana->widgetOf("CMD-TOTALFAC")),
                    Qt::LeftButton);
  cajero.detener();
  const std::string numero = venta->ultimaVenta().trimmed();
  ASSERT_FALSE(numero.empty()) << (avisos.empty() ? "" : avisos.back());
  // The path is worked out here independently of the message, so the comparison below checks the
  // folder, the number and the wording together. Sale 4 would give TIQUETEFP4.pdf.
  const auto pdf = os::sharedTempFolder("teskalpdf") / ("TIQUETEFP" + numero + ".pdf");
  EXPECT_TRUE(tiquete) << (avisos.empty() ? "" : avisos.back());
  const std::string dicho = "No hay una impresora instalada: el tiquete de la venta FP " + numero +
                            " se guardó en PDF en " + pdf.string();
  // Searched for among the messages instead of compared with the whole list, because other
  // messages, such as the change, may be there too.
  EXPECT_NE(std::find(avisos.begin(), avisos.end(), dicho), avisos.end()) << dicho;
  std::error_code ec;
  const auto copia = folder_ / "tiquete.pdf";
  EXPECT_GT(std::filesystem::file_size(copia, ec), 1000u) << ec.message();
  // The ticket as the customer gets it, on the register's roll: the soda's
  // 2,500.00, its totals grouped in thousands as its line and its payment
  // are, the register's resolution at its foot.
  os::ProcessOptions buscar;
  buscar.searchPath = true;
  const std::string foto = shot("pos_tiquete").toStdString();
  // pdftoppm adds ".png" to the name it is given, so the last four characters are removed first.
  // The copy is drawn, not the shared file that another test might rewrite.
  EXPECT_TRUE(os::runProcess("pdftoppm",
                             {"-r", "110", "-png", "-singlefile", "-f", "1", "-l", "1",
                              copia.string(), foto.substr(0, foto.size() - 4)},
                             std::chrono::seconds(60), buscar)
                  .exited);
  std::string texto;
  // The "-" sends the text to standard output, where it is captured, and -layout keeps an amount
  // on the same line as its label.
  for (const auto& l : os::runProcess("pdftotext", {"-layout", copia.string(), "-"},
                                      std::chrono::seconds(60), buscar, true)
                           .outputLines)
    texto += l + "\n";
  EXPECT_NE(texto.find("$ 2,500.00"), std::string::npos) << texto;
  // "2,500.00" does not contain "2500.00", so this fails only if some amount was printed without
  // its thousands separator.
  EXPECT_EQ(texto.find("2500.00"), std::string::npos) << texto;
  EXPECT_NE(texto.find("Resolución DIAN 18764000005555 del 2019/01/19"), std::string::npos)
      << texto;
  expectPicture(shot("pos_clave_inicial"), {360, 150}, 5);
  expectPicture(shot("pos_tiquete_pdf"), {300, 80}, 5);
  expectPicture(shot("pos_tiquete"), {300, 600}, 5);
  venta->close();
}

}  // namespace
