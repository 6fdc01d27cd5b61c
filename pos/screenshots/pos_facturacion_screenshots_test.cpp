// TeskalPOS's invoicing reports on the demo register, drawn by the Qt renderer
// offscreen: "Ventas por Referencia" chosen with its panel for the demo's first
// day of the month, generated, and the summary of the invoices of that day as
// PDF, on TeskalPOS's own layouts; saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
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

fs::path programasFac() {
  return fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
}

std::vector<std::string> herramientaFac(const std::string& programa,
                                        const std::vector<std::string>& args) {
  os::ProcessOptions o;
  o.searchPath = true;
  auto r = os::runProcess(programa, args, std::chrono::seconds(120), o, true);
  EXPECT_TRUE(r.exited && r.exitCode == 0) << programa;
  return r.outputLines;
}

class PosFacturacionScreens : public pos::testing::CajaDemo {
 protected:
  void SetUp() override {
    prepararCaja("teskal-facturacion-pos", "repf", "Luisa Fernanda Gómez", "Caja.2024",
                 "IngresoFac");
    qt::application();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TESKAL_TEMP_ROOT", (folder_ / "perfil").c_str(), 1);
    // The report program built beside this one.
    setenv("ProgramFiles(x86)", programasFac().c_str(), 1);
    pos::registerPosForms();
    // As the sale screen leaves them before it opens the reports form.
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageEmpresa().codigo = 1;
    linkageCaja().caja = "CAJA01";
  }
  std::vector<fs::path> archivosFac() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder_ / "perfil", ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }
};

// Each title for the demo day, its data file on its layout as a PDF page.
TEST_F(PosFacturacionScreens, TheInvoicingReportsOfTheDemoDay) {
  qt::QtBackend backend;
  // The report program looks in REPORTES/POS first, as when TeskalPOS starts it.
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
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
    for (const auto& n : f->tree("TvReportes").nodes())
      if (n.text == c.titulo) {
        f->tree("TvReportes").setExpanded(n.parent, true);
        forms::headless::clickNode(*f, "TvReportes", n.key);
      }
    forms::headless::pickDate(*f, "DTPicker1", dia);
    forms::headless::pickDate(*f, "DTPicker2", dia);
    QTest::qWait(150);
    if (std::string(c.titulo) == "Ventas por Referencia") {
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_referencia")));
    }
    for (const auto& k : archivosFac()) fs::remove(k);
    // The data file only: the report program itself is the fiscal picture's.
    setenv("TESKAL_PROGRAMA_KWX", "/bin/true", 1);
    forms::headless::click(*f, "AMCButton1");
    const auto kwd = archivosFac();
    ASSERT_EQ(kwd.size(), 1u);
    const fs::path pdf = folder_ / (std::string(c.foto) + ".pdf");
    herramientaFac((programasFac() / "KWX" / "KWX2PDF").string(), {kwd[0].string(), pdf.string()});
    const std::string pagina = shot(c.foto).toStdString();
    herramientaFac("pdftoppm", {"-r", "90", "-png", "-singlefile", "-f", "1", "-l", "1",
                                pdf.string(), pagina.substr(0, pagina.size() - 4)});
    std::string texto;
    for (const auto& l : herramientaFac("pdftotext", {"-layout", pdf.string(), "-"}))
      texto += l + "\n";
    for (const char* esperado : c.textos)
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    expectPicture(QString::fromStdString(pagina), {600, 400}, 10, 5);
  }
  f->close();
  unsetenv("TESKAL_REPORTES_PROPIOS");
  unsetenv("TESKAL_PROGRAMA_KWX");
  expectPicture(shot("pos_reportes_referencia"), {900, 500}, 5);
}

}  // namespace
