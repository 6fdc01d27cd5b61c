// TeskalPOS's invoicing reports on the demo register, drawn by the Qt renderer
// offscreen: "Ventas por Referencia" chosen with its panel for the demo's first
// day of the month, generated, and the summary of the invoices of that day as
// PDF, on TeskalPOS's own layouts; saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/process.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "pos/reportes/frmreportes.h"
#include "pos/screenshots/informes_pos_fixture.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"

using namespace teskal;

namespace {

namespace fs = std::filesystem;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class PosFacturacionScreens : public pos::testing::InformesPosScreens {
 protected:
  void SetUp() override {
    prepararInformes("teskal-facturacion-pos", "repf", "Luisa Fernanda Gómez", "IngresoFac");
  }
};

// Each title for the demo day, its data file on its layout as a PDF page.
TEST_F(PosFacturacionScreens, TheInvoicingReportsOfTheDemoDay) {
  qt::QtBackend backend;
  auto f = std::make_shared<pos::reportes::FRMREPORTES>();
  ASSERT_TRUE(forms::show(f, nullptr, false));
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
  const std::string dia = teskal::testing::demoYear() + "/" +
                          std::string(teskal::testing::kDemoDay).substr(5, 2) + "/01";
  struct Caso {
    const char* titulo;
    const char* foto;
    std::vector<const char*> textos;
  };
  const Caso casos[] = {
      {"Ventas por Referencia", "pos_kwx_pdf_referencia", {"VENTAS POR REFERENCIA", "Total"}},
      {"Resumen de Facturación", "pos_kwx_pdf_resumen", {"RESUMEN DE FACTURACIÓN", "TOTALES"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegirTitulo(*f, c.titulo);
    forms::headless::pickDate(*f, "DTPicker1", dia);
    forms::headless::pickDate(*f, "DTPicker2", dia);
    QTest::qWait(150);
    if (std::string(c.titulo) == "Ventas por Referencia") {
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_referencia")));
    }
    const std::string texto = generarPdf(*f, c.foto);
    for (const char* esperado : c.textos)
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  }
  f->close();
  expectPicture(shot("pos_reportes_referencia"), {800, 500}, 5);
}

}  // namespace
