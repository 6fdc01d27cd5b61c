// TeskalPOS's inventory reports on the demo company, drawn by the Qt renderer
// offscreen: "Saldo de Mercancías" chosen with its panel, and the balance at
// the demo day, the stock card of the register's warehouse and the lots
// expiring in the demo month as PDF pages, on TeskalPOS's own layouts and the
// shared ones; saved under build/<preset>/screenshots.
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

class PosInventarioScreens : public pos::testing::InformesPosScreens {
 protected:
  void SetUp() override {
    prepararInformes("teskal-inventario-pos", "repi", "Luisa Fernanda Gómez", "IngresoInv");
  }
};

TEST_F(PosInventarioScreens, TheInventoryReportsOfTheDemoCompany) {
  qt::QtBackend backend;
  auto f = std::make_shared<pos::reportes::FRMREPORTES>();
  ASSERT_TRUE(forms::show(f, nullptr, false));
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
  const std::string anio = teskal::testing::demoYear();
  const std::string mes = std::string(teskal::testing::kDemoDay).substr(5, 2);
  const std::string dia = anio + "/" + mes + "/" + std::string(teskal::testing::kDemoDay).substr(8);
  struct Caso {
    const char* titulo;
    const char* foto;
    std::string desde, hasta;
    bool bodega;  // the register's warehouse chosen in "Bodega Inicial"
    std::vector<const char*> textos;
  };
  const Caso casos[] = {
      {"Saldo de Mercancías",
       "pos_kwx_pdf_saldo",
       dia,
       dia,
       false,
       {"SALDO DE MERCANCÍAS", "YOGUR DE FRESA"}},
      {"Auxiliar - Kárdex",
       "pos_kwx_pdf_kardex",
       anio + "/01/01",
       dia,
       true,
       {"AUXILIAR - KÁRDEX", "Saldo Final Producto"}},
      {"Vencimiento de Lotes",
       "pos_kwx_pdf_lotes",
       anio + "/" + mes + "/01",
       anio + "/" + mes + "/30",
       false,
       {"VENCIMIENTO DE LOTES", "YF-0125", "JN-0120"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegirTitulo(*f, c.titulo);
    forms::headless::pickDate(*f, "DTPicker1", c.desde);
    if (f->control("DTPicker2").enabled()) forms::headless::pickDate(*f, "DTPicker2", c.hasta);
    if (c.bodega) {
      const forms::ComboBox& b = f->combo("CboSuc");
      for (int i = 0; i < b.listCount(); ++i)
        if (b.items()[static_cast<std::size_t>(i)].rfind("0001", 0) == 0)
          forms::headless::chooseIndex(*f, "CboSuc", i);
    }
    QTest::qWait(150);
    if (std::string(c.titulo) == "Saldo de Mercancías") {
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_inventario")));
    }
    const std::string texto = generarPdf(*f, c.foto);
    for (const char* esperado : c.textos)
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  }
  f->close();
  expectPicture(shot("pos_reportes_inventario"), {800, 500}, 5);
}

}  // namespace
