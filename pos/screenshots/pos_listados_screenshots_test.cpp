// TeskalPOS's master listings on the demo company, drawn by the Qt renderer
// offscreen: every title of "Informes de Maestros" and the legalisation of
// the provisional warehouses run from the tree and "Generar Informe"; the
// panel of "Lista de Precios" and three listings as PDF pages (the price
// list, the manufactured products, the legalisation of the demo year);
// saved under build/<preset>/screenshots.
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

class PosListadosScreens : public pos::testing::InformesPosScreens {
 protected:
  void SetUp() override {
    prepararInformes("teskal-listados-pos", "repl", "Luisa Fernanda Gómez", "IngresoLst");
  }
};

TEST_F(PosListadosScreens, TheMasterListingsOfTheDemoCompany) {
  qt::QtBackend backend;
  auto f = std::make_shared<pos::reportes::FRMREPORTES>();
  ASSERT_TRUE(forms::show(f, nullptr, false));
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
  const std::string anio = teskal::testing::demoYear();
  struct Caso {
    const char* titulo;
    const char* foto;  // the PDF page's picture, if any
    std::vector<const char*> textos;
    const char* pagina = "1";
  };
  const Caso casos[] = {
      {"Terceros", nullptr, {}},
      {"Productos", nullptr, {}},
      {"Lista de Precios", "pos_kwx_pdf_precios", {"LISTA DE PRECIOS", "DETERGENTE EN POLVO"}},
      {"Cuentas Contables", nullptr, {}},
      {"Comprobantes", nullptr, {}},
      {"Sucursales", nullptr, {}},
      {"Centros de Costo", nullptr, {}},
      {"Productos Fabricados", "pos_kwx_pdf_fabricados", {"JABÓN LÍQUIDO DE MANOS", "LIMPIADOR"}},
      // Only the consignments' legalised lines.
      {"Legalizacion bodegas provisionales",
       "pos_kwx_pdf_legalizacion",
       {"LEGALIZACIÓN BODEGAS PROVISIONALES", "Legalización EA"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegirTitulo(*f, c.titulo);
    if (std::string(c.titulo) == "Legalizacion bodegas provisionales") {
      forms::headless::pickDate(*f, "DTPicker1", anio + "/01/01");
      forms::headless::pickDate(*f, "DTPicker2", anio + "/12/31");
    }
    if (std::string(c.titulo) == "Cuentas Contables") forms::headless::type(*f, "TxtAno", anio);
    QTest::qWait(150);
    if (std::string(c.titulo) == "Lista de Precios") {
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_precios")));
    }
    const std::string texto = generarPdf(*f, c.foto, c.pagina);
    for (const char* esperado : c.textos)
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  }
  f->close();
  expectPicture(shot("pos_reportes_precios"), {800, 500}, 5);
}

}  // namespace
