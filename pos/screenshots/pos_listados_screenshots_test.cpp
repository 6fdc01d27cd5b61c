// TeskalPOS's master listings on the demo company, drawn by the Qt renderer
// offscreen: every title of "Informes de Maestros" and the legalisation of
// the provisional warehouses run from the tree and "Generar Informe"; the
// panel of "Lista de Precios" and three listings as PDF pages (the price
// list, the manufactured products, the legalisation of the demo year);
// saved under build/<preset>/screenshots.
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

fs::path programasLst() {
  return fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
}

std::vector<std::string> herramientaLst(const std::string& programa,
                                        const std::vector<std::string>& args) {
  os::ProcessOptions o;
  o.searchPath = true;
  auto r = os::runProcess(programa, args, std::chrono::seconds(120), o, true);
  EXPECT_TRUE(r.exited && r.exitCode == 0) << programa;
  return r.outputLines;
}

class PosListadosScreens : public pos::testing::CajaDemo {
 protected:
  void SetUp() override {
    prepararCaja("teskal-listados-pos", "repl", "Luisa Fernanda Gómez", "Caja.2024", "IngresoLst");
    qt::application();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TESKAL_TEMP_ROOT", (folder_ / "perfil").c_str(), 1);
    setenv("ProgramFiles(x86)", programasLst().c_str(), 1);
    pos::registerPosForms();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageEmpresa().codigo = 1;
    linkageCaja().caja = "CAJA01";
  }
  std::vector<fs::path> archivosLst() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder_ / "perfil", ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }
};

TEST_F(PosListadosScreens, TheMasterListingsOfTheDemoCompany) {
  qt::QtBackend backend;
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
  setenv("TESKAL_PROGRAMA_KWX", "/bin/true", 1);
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
      // The lines of no legalising voucher lead; the consignments' come after them.
      {"Legalizacion bodegas provisionales",
       "pos_kwx_pdf_legalizacion",
       {"LEGALIZACIÓN BODEGAS PROVISIONALES", "Legalización EA"},
       "2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    for (const auto& n : f->tree("TvReportes").nodes())
      if (n.text == c.titulo) {
        f->tree("TvReportes").setExpanded(n.parent, true);
        forms::headless::clickNode(*f, "TvReportes", n.key);
      }
    if (std::string(c.titulo) == "Legalizacion bodegas provisionales") {
      forms::headless::pickDate(*f, "DTPicker1", anio + "/01/01");
      forms::headless::pickDate(*f, "DTPicker2", anio + "/12/31");
    }
    if (std::string(c.titulo) == "Cuentas Contables") f->text("TxtAno").setText(anio);
    QTest::qWait(150);
    if (std::string(c.titulo) == "Lista de Precios") {
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_precios")));
    }
    for (const auto& k : archivosLst()) fs::remove(k);
    forms::headless::click(*f, "AMCButton1");
    const auto kwd = archivosLst();
    ASSERT_EQ(kwd.size(), 1u);
    if (!c.foto) continue;
    const fs::path pdf = folder_ / (std::string(c.foto) + ".pdf");
    herramientaLst((programasLst() / "KWX" / "KWX2PDF").string(), {kwd[0].string(), pdf.string()});
    const std::string pagina = shot(c.foto).toStdString();
    herramientaLst("pdftoppm", {"-r", "90", "-png", "-singlefile", "-f", c.pagina, "-l", c.pagina,
                                pdf.string(), pagina.substr(0, pagina.size() - 4)});
    std::string texto;
    for (const auto& l : herramientaLst("pdftotext", {"-layout", pdf.string(), "-"}))
      texto += l + "\n";
    for (const char* esperado : c.textos)
      EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
    expectPicture(QString::fromStdString(pagina), {600, 400}, 10, 5);
  }
  f->close();
  unsetenv("TESKAL_REPORTES_PROPIOS");
  unsetenv("TESKAL_PROGRAMA_KWX");
  expectPicture(shot("pos_reportes_precios"), {900, 500}, 5);
}

}  // namespace
