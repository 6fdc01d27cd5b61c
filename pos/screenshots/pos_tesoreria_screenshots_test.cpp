// TeskalPOS's treasury reports on the demo register, drawn by the Qt renderer
// offscreen: the panel of "Cuentas por Cobrar - Edades", then the cash
// closing and the cash receipts of the demo's first day of the month, the
// receivables ageing and the payable balances at the demo's day, each data
// file as PDF on its layout; saved under build/<preset>/screenshots.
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

class PosTesoreriaScreens : public pos::testing::InformesPosScreens {
 protected:
  void SetUp() override {
    prepararInformes("teskal-tesoreria-pos", "rept", "Marta Lucía Rojas", "IngresoTes");
  }
};

TEST_F(PosTesoreriaScreens, TheTreasuryReportsOfTheDemoRegister) {
  qt::QtBackend backend;
  auto f = std::make_shared<pos::reportes::FRMREPORTES>();
  ASSERT_TRUE(forms::show(f, nullptr, false));
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
  fs::create_directories(fs::path(shot("pos_kwx_pdf_cierre").toStdString()).parent_path());
  const std::string mes =
      teskal::testing::demoYear() + "/" + std::string(teskal::testing::kDemoDay).substr(5, 2);
  const std::string primero = mes + "/01";
  const std::string corte = mes + "/" + std::string(teskal::testing::kDemoDay).substr(8, 2);
  struct Caso {
    const char* titulo;
    std::string desde, hasta;
    const char* foto;
    std::vector<const char*> textos;
  };
  const Caso casos[] = {
      {"Cierre de Caja", primero, primero, "pos_kwx_pdf_cierre", {"CIERRE DE CAJA", "Efectivo"}},
      {"Recibos de Caja", primero, primero, "pos_kwx_pdf_recibos", {"RECIBOS DE CAJA", "Anulado"}},
      {"Cuentas por Cobrar - Edades",
       corte,
       corte,
       "pos_kwx_pdf_edades",
       {"CUENTAS POR COBRAR - EDADES"}},
      {"Saldo de Cuentas por Pagar",
       corte,
       corte,
       "pos_kwx_pdf_saldocxp",
       {"SALDO DE CUENTAS POR PAGAR"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegirTitulo(*f, c.titulo);
    forms::headless::pickDate(*f, "DTPicker1", c.desde);
    if (f->control("DTPicker2").enabled()) forms::headless::pickDate(*f, "DTPicker2", c.hasta);
    QTest::qWait(150);
    if (std::string(c.titulo) == "Cuentas por Cobrar - Edades") {
      if (f->check("ChkDetallado").value() != 1) forms::headless::click(*f, "ChkDetallado");
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_edades")));
    }
    const std::string texto = generarPdf(*f, c.foto);
    for (const char* esperado : c.textos)
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  }
  f->close();
  expectPicture(shot("pos_reportes_edades"), {800, 500}, 5);
}

}  // namespace
