// TeskalPOS's accounting reports on the demo company, drawn by the Qt
// renderer offscreen: "Balance de Prueba" chosen with its panel for the demo
// month, then the trial balance, the general ledger and the exogenous format
// 1007 of the year generated and laid out as PDF; saved under
// build/<preset>/screenshots.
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

fs::path programasCtb() {
  return fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
}

std::vector<std::string> herramientaCtb(const std::string& programa,
                                        const std::vector<std::string>& args) {
  os::ProcessOptions o;
  o.searchPath = true;
  auto r = os::runProcess(programa, args, std::chrono::seconds(120), o, true);
  EXPECT_TRUE(r.exited && r.exitCode == 0) << programa;
  return r.outputLines;
}

class PosContabilidadScreens : public pos::testing::CajaDemo {
 protected:
  void SetUp() override {
    prepararCaja("teskal-contabilidad-pos", "repc", "Luisa Fernanda Gómez", "Caja.2024",
                 "IngresoCtb");
    qt::application();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TESKAL_TEMP_ROOT", (folder_ / "perfil").c_str(), 1);
    setenv("ProgramFiles(x86)", programasCtb().c_str(), 1);
    pos::registerPosForms();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageEmpresa().codigo = 1;
    linkageCaja().caja = "CAJA01";
  }
  std::vector<fs::path> archivosCtb() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder_ / "perfil", ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }
};

TEST_F(PosContabilidadScreens, TheAccountingReportsOfTheDemoMonth) {
  qt::QtBackend backend;
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
  auto f = std::make_shared<pos::reportes::FRMREPORTES>();
  ASSERT_TRUE(forms::show(f, nullptr, false));
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
  const std::string ano = teskal::testing::demoYear();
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
    for (const auto& n : f->tree("TvReportes").nodes())
      if (n.text == c.titulo) {
        f->tree("TvReportes").setExpanded(n.parent, true);
        f->tree("TvReportes").setExpanded(n.parent.substr(0, n.parent.find('.')), true);
        forms::headless::clickNode(*f, "TvReportes", n.key);
      }
    const std::string titulo = c.titulo;
    if (titulo == "Información Exógena") {
      f->text("TxtAno").setText(ano);
      auto& formatos = f->combo("CboTipoCom");
      for (int i = 0; i < formatos.listCount(); ++i)
        if (formatos.list(i).rfind("1007", 0) == 0) formatos.setListIndex(i);
    } else {
      forms::headless::pickDate(*f, "DTPicker1", ano + "/" + mes + "/01");
      forms::headless::pickDate(*f, "DTPicker2", ano + "/" + mes + "/30");
    }
    QTest::qWait(150);
    if (titulo == "Balance de Prueba") {
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_balance")));
    }
    for (const auto& k : archivosCtb()) fs::remove(k);
    setenv("TESKAL_PROGRAMA_KWX", "/bin/true", 1);
    forms::headless::click(*f, "AMCButton1");
    const auto kwd = archivosCtb();
    ASSERT_EQ(kwd.size(), 1u);
    const fs::path pdf = folder_ / (std::string(c.foto) + ".pdf");
    herramientaCtb((programasCtb() / "KWX" / "KWX2PDF").string(), {kwd[0].string(), pdf.string()});
    const std::string pagina = shot(c.foto).toStdString();
    herramientaCtb("pdftoppm", {"-r", "90", "-png", "-singlefile", "-f", "1", "-l", "1",
                                pdf.string(), pagina.substr(0, pagina.size() - 4)});
    std::string texto;
    for (const auto& l : herramientaCtb("pdftotext", {"-layout", pdf.string(), "-"}))
      texto += l + "\n";
    for (const char* esperado : c.textos)
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    expectPicture(QString::fromStdString(pagina), {600, 400}, 10, 5);
  }
  f->close();
  unsetenv("TESKAL_REPORTES_PROPIOS");
  unsetenv("TESKAL_PROGRAMA_KWX");
  expectPicture(shot("pos_reportes_balance"), {900, 500}, 5);
}

}  // namespace
