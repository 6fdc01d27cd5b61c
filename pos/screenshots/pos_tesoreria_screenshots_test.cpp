// TeskalPOS's treasury reports on the demo register, drawn by the Qt renderer
// offscreen: the panel of "Cuentas por Cobrar - Edades", then the cash
// closing and the cash receipts of the demo's first day of the month, the
// receivables ageing and the payable balances at the demo's day, each data
// file as PDF on its layout; saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/pos_records.h"
#include "common/session_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/process.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "pos/pos_forms.h"
#include "pos/reportes/frmreportes.h"
#include "pos/screenshots/caja_demo_fixture.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"

using namespace teskal;

namespace {

namespace fs = std::filesystem;
using teskal::testing::expectPicture;
using teskal::testing::shot;

fs::path programasTes() {
  return fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
}

std::vector<std::string> herramientaTes(const std::string& programa,
                                        const std::vector<std::string>& args) {
  os::ProcessOptions o;
  o.searchPath = true;
  auto r = os::runProcess(programa, args, std::chrono::seconds(120), o, true);
  EXPECT_TRUE(r.exited && r.exitCode == 0) << programa;
  return r.outputLines;
}

class PosTesoreriaScreens : public pos::testing::CajaDemo {
 protected:
  void SetUp() override {
    prepararCaja("teskal-tesoreria-pos", "rept", "Marta Lucía Rojas", "Caja.2024", "IngresoTes");
    qt::application();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TESKAL_TEMP_ROOT", (folder_ / "perfil").c_str(), 1);
    setenv("ProgramFiles(x86)", programasTes().c_str(), 1);
    pos::registerPosForms();
    // As the sale screen leaves them before it opens the reports form.
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageEmpresa().codigo = 1;
    linkageCaja().caja = "CAJA01";
  }
  std::vector<fs::path> archivosTes() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder_ / "perfil", ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }
};

TEST_F(PosTesoreriaScreens, TheTreasuryReportsOfTheDemoRegister) {
  qt::QtBackend backend;
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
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
    for (const auto& n : f->tree("TvReportes").nodes())
      if (n.text == c.titulo) {
        f->tree("TvReportes").setExpanded(n.parent, true);
        forms::headless::clickNode(*f, "TvReportes", n.key);
      }
    forms::headless::pickDate(*f, "DTPicker1", c.desde);
    if (f->control("DTPicker2").enabled()) forms::headless::pickDate(*f, "DTPicker2", c.hasta);
    QTest::qWait(150);
    if (std::string(c.titulo) == "Cuentas por Cobrar - Edades") {
      f->check("ChkDetallado").setValue(1);
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_edades")));
    }
    for (const auto& k : archivosTes()) fs::remove(k);
    setenv("TESKAL_PROGRAMA_KWX", "/bin/true", 1);
    forms::headless::click(*f, "AMCButton1");
    const auto kwd = archivosTes();
    ASSERT_EQ(kwd.size(), 1u);
    const fs::path pdf = folder_ / (std::string(c.foto) + ".pdf");
    herramientaTes((programasTes() / "KWX" / "KWX2PDF").string(), {kwd[0].string(), pdf.string()});
    const std::string pagina = shot(c.foto).toStdString();
    herramientaTes("pdftoppm", {"-r", "90", "-png", "-singlefile", "-f", "1", "-l", "1",
                                pdf.string(), pagina.substr(0, pagina.size() - 4)});
    std::string texto;
    for (const auto& l : herramientaTes("pdftotext", {"-layout", pdf.string(), "-"}))
      texto += l + "\n";
    for (const char* esperado : c.textos)
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    expectPicture(QString::fromStdString(pagina), {600, 400}, 10, 5);
  }
  f->close();
  unsetenv("TESKAL_REPORTES_PROPIOS");
  unsetenv("TESKAL_PROGRAMA_KWX");
  expectPicture(shot("pos_reportes_edades"), {900, 500}, 5);
}

}  // namespace
