// TeskalPOS's accounting reports on the demo company, drawn by the Qt
// renderer offscreen: "Balance de Prueba" chosen with its panel for the demo
// month, then the trial balance, the general ledger and the exogenous format
// 1007 of the year generated and laid out as PDF; saved under
// build/<preset>/screenshots.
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

// Drives a single open reports form through three accounting titles and checks the text and the
// picture of the PDF each one gives. The set-up only names this suite's folder and user; the
// inherited fixture prepares the session, clicks the tree and makes the PDF. The test walks a
// table of cases in one order: title, panel, generate, compare. The Qt backend has to exist before
// the form is shown, since the form's window is asked of it.
class PosContabilidadScreens : public pos::testing::InformesPosScreens {
 protected:
  void SetUp() override {
    prepararInformes("teskal-contabilidad-pos", "repc", "Luisa Fernanda Gómez", "IngresoCtb");
  }
};

TEST_F(PosContabilidadScreens, TheAccountingReportsOfTheDemoMonth) {
  qt::QtBackend backend;
  auto f = std::make_shared<pos::reportes::FRMREPORTES>();
  ASSERT_TRUE(forms::show(f, nullptr, false));
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
  const std::string ano = teskal::testing::demoYear();
  // Characters 5 and 6 are the month in a day written like 2024-03-15, which gives "03".
  const std::string mes = std::string(teskal::testing::kDemoDay).substr(5, 2);
  struct Caso {
    const char* titulo;
    const char* foto;
    std::vector<const char*> textos;
  };
  const Caso casos[] = {
      {"Balance de Prueba", "pos_kwx_pdf_balance", {"BALANCE DE PRUEBA", "CAJA GENERAL"}},
      {"Auxiliar General", "pos_kwx_pdf_auxiliar", {"CAJA GENERAL"}},
      {"Información Exógena", "pos_kwx_pdf_exogena", {"FORMATO 1007"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegirTitulo(*f, c.titulo);
    const std::string titulo = c.titulo;
    // The exogenous title is narrowed by year and format instead of two dates. The format is found
    // by its leading "1007", so its place in the list may change.
    if (titulo == "Información Exógena") {
      forms::headless::type(*f, "TxtAno", ano);
      auto& formatos = f->combo("CboTipoCom");
      for (int i = 0; i < formatos.listCount(); ++i)
        if (formatos.list(i).rfind("1007", 0) == 0)
          forms::headless::chooseIndex(*f, "CboTipoCom", i);
    } else {
      forms::headless::pickDate(*f, "DTPicker1", ano + "/" + mes + "/01");
      forms::headless::pickDate(*f, "DTPicker2", ano + "/" + mes + "/30");
    }
    QTest::qWait(150);
    if (titulo == "Balance de Prueba") {
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_balance")));
    }
    // Empty text comes back unless the click left exactly one data file, and then the searches
    // below fail too.
    const std::string texto = generarPdf(*f, c.foto);
    for (const char* esperado : c.textos)
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  }
  f->close();
  expectPicture(shot("pos_reportes_balance"), {800, 500}, 5);
}

}  // namespace
