// The comments and delivery, and the query of orders, in their Qt windows,
// drawn offscreen on the small workshop: order 1 with a comment, an
// installed part and its delivery marked, the first page of its exit
// voucher as the report program lays it out, and the order shown in the
// query with its history, remarks and invoice.
// Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "workshop/frmcomen_fixture.h"

namespace teskal::workshop::testing {
namespace {

namespace fs = std::filesystem;
using teskal::testing::shot;

class SalidaTallerScreens : public SalidaTallerTest {
 protected:
  void SetUp() override {
    SalidaTallerTest::SetUp();
    qt::application();
    setenv("TeskalERP", fs::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Every question answered Yes, every notice read.
    respuestas_ = std::make_unique<teskal::testing::AlFrente>([this](QWidget* frente) {
      auto* box = qobject_cast<QMessageBox*>(frente);
      if (!box) return;
      mensajes_.push_back(box->text().toStdString());
      // A box awaited by its first words is pictured before it is answered.
      for (const auto& [inicio, nombre] : fotos_) {
        if (mensajes_.back().rfind(inicio, 0) == 0) {
          EXPECT_TRUE(qt::saveScreenshot(box->window(), shot(QString::fromStdString(nombre))));
        }
      }
      for (QAbstractButton* b : box->buttons())
        if (b->property("answer").toInt() == forms::mb::kYes) return b->click();
      box->accept();
    });
  }
  void TearDown() override {
    respuestas_.reset();
    SalidaTallerTest::TearDown();
  }

  std::unique_ptr<teskal::testing::AlFrente> respuestas_;
  std::vector<std::string> mensajes_;
  std::vector<std::pair<std::string, std::string>> fotos_;
};

TEST_F(SalidaTallerScreens, ADeliveryWithAPartAndItsExitVoucher) {
  qt::QtBackend backend;
  forms::OpenResult r = backend.open("FRMCOMEN", "REPAIRDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(*r.form)));
  forms::Form& f = *r.form;
  hl::type(f, "TXT-ORDEN", "1");
  hl::press(f, forms::vk::kReturn);
  hl::type(f, "TXT-FECHA", "2024/03/08");
  digitar(f, "TXT-NITING", "52413987");
  hl::type(f, "TXT-KM", "3140");
  hl::type(f, "TXT-COM",
           "Se cambió el filtro de aceite y se ajustó la cadena. Prueba de ruta sin ruidos.");
  EXPECT_TRUE(hl::editCell(f, "TAB-PARTE", 1, 1, "REP-1"));
  EXPECT_TRUE(hl::editCell(f, "TAB-PARTE", 1, 2, "1"));
  EXPECT_TRUE(hl::editCell(f, "TAB-PARTE", 1, 3, "18000"));
  f.raise(&f.control("cmd-salida"), forms::Event::Click);
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(f), shot("taller_comentarios")));
  f.raise(&f.control("cmd-salvar"), forms::Event::Click);
  const fs::path datos = impresiones_.llamada();
  ASSERT_FALSE(datos.empty()) << ::testing::PrintToString(mensajes_);
  EXPECT_EQ(valor("SELECT mov_estado FROM taller_movimiento WHERE empresa = 1 AND mov_id = 1"),
            "Entregado");
  std::string error;
  auto informe = report::Report::open(datos, error);
  ASSERT_TRUE(informe) << error;
  const auto pagina = informe->page(0);
  ASSERT_TRUE(pagina);
  EXPECT_TRUE(report::renderPage(*pagina, 96).save(shot("taller_comprobante_salida")));
  f.close();
}

// A plain comment says nothing; a delivery another session made meanwhile
// refuses the save, and the delivered order is refused when typed.
TEST_F(SalidaTallerScreens, ACommentThenADeliveredOrderRefused) {
  fotos_ = {{"Este Equipo", "taller_orden_entregada"}};
  qt::QtBackend backend;
  forms::OpenResult r = backend.open("FRMCOMEN", "REPAIRDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(*r.form)));
  forms::Form& f = *r.form;
  hl::type(f, "TXT-ORDEN", "1");
  hl::press(f, forms::vk::kReturn);
  hl::type(f, "TXT-FECHA", "2024/03/07");
  digitar(f, "TXT-NITING", "52413987");
  hl::type(f, "TXT-COM", "Se revisaron los frenos; pastillas al 40 %.");
  f.raise(&f.control("cmd-salvar"), forms::Event::Click);
  QTest::qWait(200);
  root().execute(
      "UPDATE taller_movimiento SET mov_estado = 'Entregado' WHERE empresa = 1 AND mov_id = 1");
  hl::type(f, "TXT-ORDEN", "1");
  hl::press(f, forms::vk::kReturn);
  QTest::qWait(200);
  ASSERT_EQ(mensajes_.size(), 1u) << ::testing::PrintToString(mensajes_);
  EXPECT_EQ(mensajes_[0], "Este Equipo / Vehículo ya fue entregado");
  teskal::testing::expectPicture(shot("taller_orden_entregada"));
  f.close();
}

TEST_F(SalidaTallerScreens, TheQueryShowsAnOrderWithItsHistoryAndInvoice) {
  qt::QtBackend backend;
  forms::OpenResult r = backend.open("FRMCONSMOV", "REPAIRDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(*r.form)));
  forms::Form& f = *r.form;
  hl::type(f, "TXT-FECINI", "2024/01/01");
  hl::press(f, forms::vk::kReturn);
  // Every company's orders, in the server's order: order 1 is chosen.
  ASSERT_EQ(f.list("LST-PLACAS").listCount(), 4);
  const auto& lineas = f.list("LST-PLACAS").items();
  for (std::size_t i = 0; i < lineas.size(); ++i)
    if (std::stoll(lineas[i].substr(47)) == 1)
      hl::chooseIndex(f, "LST-PLACAS", static_cast<int>(i));
  QTest::qWait(200);
  EXPECT_EQ(f.grid("TABFAC").rows(), 3) << ::testing::PrintToString(mensajes_);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(f), shot("taller_consulta")));
  f.close();
}

}  // namespace
}  // namespace teskal::workshop::testing
