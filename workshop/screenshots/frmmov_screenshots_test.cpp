// The reception in its Qt window, drawn offscreen on the small workshop: a
// motorcycle received with two photos and its remarks, and the first page of
// its entry voucher as the report program lays it out.
// Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "workshop/frmmov_fixture.h"

namespace teskal::workshop::testing {
namespace {

namespace fs = std::filesystem;
using teskal::testing::shot;

// Drives the reception form through a real Qt window, from typed fields to a saved order and its
// voucher. The fixture adds a Qt application and company 1's row to the base set-up. The test then
// draws two photos on disk, fills the form, pictures it and saves. The data file caught from the
// print call is opened as a report, and its first page becomes the second picture.
class FrmMovScreens : public FrmMovTest {
 protected:
  void SetUp() override {
    FrmMovTest::SetUp();
    qt::application();
    // The directory of the running test binary, read from /proc/self/exe, replaces whatever value
    // the variable had.
    setenv("TeskalERP", fs::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono) VALUES "
        "(1, 901458732, 8, '31', 'TALLER ANDINO S.A.S.', 'CALLE 72 No. 10-34', '6017458200')");
  }
};

TEST_F(FrmMovScreens, AReceptionWithTwoPhotosAndItsVoucher) {
  // Set up before anything can print, since the path of the voucher's data is taken from it after
  // the save.
  teskal::testing::ImpresionesDePrueba impresiones;
  qt::QtBackend backend;
  // The question answered Yes, every notice read.
  std::vector<std::string> mensajes;
  // Declared after the list it fills by reference, so it is destroyed first. Widgets that aren't
  // message boxes are left alone.
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    // A box with a Yes button gets that click and the handler returns; one without it, a plain
    // notice, falls through to accept.
    for (QAbstractButton* b : box->buttons())
      if (b->property("answer").toInt() == forms::mb::kYes) return b->click();
    box->accept();
  });

  forms::OpenResult r = backend.open("FRMMOV", "REPAIRDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(*r.form)));
  forms::Form& f = *r.form;
  // Two photos of the motorcycle in the group's folder.
  const std::pair<const char*, Qt::GlobalColor> fotos[] = {{"KLM45E_1_frente.jpg", Qt::darkRed},
                                                           {"KLM45E_2_lado.jpg", Qt::darkBlue}};
  // The file name is drawn on each plain background, so the two photos can be told apart in the
  // picture of the form.
  for (const auto& [n, color] : fotos) {
    QImage imagen(320, 240, QImage::Format_RGB32);
    imagen.fill(color);
    QPainter p(&imagen);
    p.setPen(Qt::white);
    p.drawText(imagen.rect(), Qt::AlignCenter, n);
    // The painter must let go of the image before it is saved.
    p.end();
    ASSERT_TRUE(imagen.save(QString::fromStdString((fotos_ / n).string()), "JPG"));
  }
  digitar(f, "TXT-NITCLI", "901245873");
  digitar(f, "TXT-NITING", "52413987");
  digitar(f, "TXT-PLACAID", "KLM45E");
  hl::chooseIndex(f, "CBO-DESTINO", 2);
  hl::type(f, "TXT-KM", "12500");
  hl::type(f, "TXT-HORE", "17.30");
  hl::type(f, "TXT-MOTIVO", "Ruido en la transmisión al frenar; revisar cadena y piñón.");
  hl::type(f, "TXT-QUIEN", "Pedro Pérez");
  hl::type(f, "TXT-QTEL", "3156001122");
  EXPECT_TRUE(hl::editCell(f, "TABEPAR", 1, 3, "Izquierdo rayado"));
  EXPECT_TRUE(hl::editCell(f, "TABEPAR", 2, 3, "Trasera gastada"));
  f.image("Img1").setPicture((fotos_ / "KLM45E_1_frente.jpg").string());
  f.image("Img2").setPicture((fotos_ / "KLM45E_2_lado.jpg").string());
  f.raise(&f.control("Img2"), forms::Event::Click);
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(f), shot("taller_recepcion")));
  f.raise(&f.control("cmd-salvar"), forms::Event::Click);
  // An empty path means no voucher was printed; the messages collected so far are then shown with
  // the failure, as they may tell why.
  const fs::path datos = impresiones.llamada();
  ASSERT_FALSE(datos.empty()) << ::testing::PrintToString(mensajes);
  // The new order is expected to be number 125, holding as its second photo the full path given to
  // Img2.
  EXPECT_EQ(valor("SELECT mov_foto2 FROM taller_movimiento WHERE empresa = 1 AND mov_id = 125"),
            (fotos_ / "KLM45E_2_lado.jpg").string());
  std::string error;
  auto informe = report::Report::open(datos, error);
  ASSERT_TRUE(informe) << error;
  const auto pagina = informe->page(0);
  ASSERT_TRUE(pagina);
  EXPECT_TRUE(report::renderPage(*pagina, 96).save(shot("taller_comprobante_entrada")));
  f.close();
}

}  // namespace
}  // namespace teskal::workshop::testing
