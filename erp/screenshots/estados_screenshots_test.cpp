// The financial statements as a person sees them, on the demo company: each
// title of "Informes Financieros" chosen in the reports form and generated,
// the report program's window and the report as PDF; then, on the demo's
// NIIF company 2, the titles of "Informes NIIF". Saved under
// build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/session_records.h"
#include "erp/erp_forms.h"
#include "erp/reports/frmreportes.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/tree_view.h"
#include "platform/os/process.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

namespace fs = std::filesystem;

fs::path programas() {
  return fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
}

std::vector<std::string> herramienta(const std::string& programa,
                                     const std::vector<std::string>& args) {
  os::ProcessOptions o;
  o.searchPath = true;
  auto r = os::runProcess(programa, args, std::chrono::seconds(120), o, true);
  EXPECT_TRUE(r.exited && r.exitCode == 0) << programa;
  return r.outputLines;
}

class EstadosScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    unsetenv("TeskalERP");  // the templates beside the test program
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    temporal_ = fs::temp_directory_path() / ("teskal-estados-" + std::to_string(getpid()));
    fs::remove_all(temporal_);
    setenv("TESKAL_TEMP_ROOT", temporal_.c_str(), 1);
    // The report program built beside this one.
    setenv("ProgramFiles(x86)", programas().c_str(), 1);
    teskal::testing::migrarDemo(db().name());
    data::Connection root(connectionText());
    data::Recordset hoy(root, "SELECT YEAR(CURDATE()) AS y, CURDATE() AS d");
    anio_ = std::to_string(hoy["y"].int64());
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageOtrosEmpresa().nit = "         900,456,789";
    linkageOtrosEmpresa().dv = 1;
    linkageFormatoFec().orden = "AMD";
    linkageUsuario().clear();
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    erp::registerErpForms();
  }
  void TearDown() override { fs::remove_all(temporal_); }

  std::vector<fs::path> archivos() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(temporal_, ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }

  // Runs a title from January 1 (to today, or to the given month and day of
  // the year) and saves the report program's window and the
  // PDF's first page; answers the PDF's text.
  std::string correr(qt::QtBackend& backend, const std::string& titulo, const std::string& foto,
                     const std::string& hasta = {}, const std::string& ano = {}) {
    auto f = std::make_shared<erp::reports::FrmReportes>();
    forms::show(f, nullptr, false);
    qt::FormWindow* ventana = backend.windowOf(*f);
    EXPECT_NE(ventana, nullptr);
    if (!ventana) return {};
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
    std::string clave;
    for (const auto& n : f->tree("TvReportes").nodes())
      if (n.text == titulo && erp::reports::esClaveDeTitulo(n.key)) clave = n.key;
    EXPECT_FALSE(clave.empty()) << titulo;
    forms::headless::clickNode(*f, "TvReportes", clave);
    if (f->datePicker("DTPicker1").enabled())
      forms::headless::pickDate(*f, "DTPicker1", anio_ + (hasta.empty() ? "/01/01" : hasta));
    if (!ano.empty()) forms::headless::type(*f, "TxtAno", ano);
    if (f->datePicker("DTPicker2").enabled()) {
      forms::headless::pickDate(*f, "DTPicker1", anio_ + "/01/01");
      forms::headless::pickDate(*f, "DTPicker2", anio_ + "/12/31");
    }
    if (f->text("TxtCtaFin").enabled()) {
      forms::headless::type(*f, "TxtCtaIni", "1");
      forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
    }
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(QString::fromStdString("reportes_" + foto))));

    const std::string ventanaKwx = shot(QString::fromStdString("kwx_" + foto)).toStdString();
    fs::remove(ventanaKwx);
    setenv("TESKAL_KWX_CAPTURA", ventanaKwx.c_str(), 1);
    forms::headless::click(*f, "AMCButton1");
    for (int i = 0; i < 600 && !fs::exists(ventanaKwx); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    unsetenv("TESKAL_KWX_CAPTURA");
    f->close();
    EXPECT_TRUE(fs::exists(ventanaKwx)) << titulo;

    const auto kwd = archivos();
    EXPECT_EQ(kwd.size(), 1u) << titulo;
    if (kwd.size() != 1u) return {};
    const fs::path pdf = temporal_ / (foto + ".pdf");
    herramienta((programas() / "KWX" / "KWX2PDF").string(), {kwd[0].string(), pdf.string()});
    const std::string paginaPdf = shot(QString::fromStdString("kwx_pdf_" + foto)).toStdString();
    herramienta("pdftoppm", {"-r", "90", "-png", "-singlefile", "-f", "1", "-l", "1", pdf.string(),
                             paginaPdf.substr(0, paginaPdf.size() - 4)});
    std::string texto;
    for (const auto& l :
         herramienta("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf.string(), "-"}))
      texto += l + "\n";
    fs::remove(kwd[0]);
    expectPicture(QString::fromStdString(ventanaKwx), {600, 400}, 10, 5);
    expectPicture(QString::fromStdString(paginaPdf), {600, 400}, 10, 5);
    return texto;
  }

  fs::path temporal_;
  std::string anio_;
};

TEST_F(EstadosScreens, TheFinancialStatementsAndTheNiifReports) {
  qt::QtBackend backend;
  const std::string balance = correr(backend, "Balance de Prueba", "balance_prueba");
  EXPECT_NE(balance.find("BALANCE DE PRUEBA"), std::string::npos) << balance;
  EXPECT_NE(balance.find("TOTAL "), std::string::npos) << balance;
  const std::string niveles =
      correr(backend, "Balance de Prueba por Niveles", "balance_prueba_niveles");
  EXPECT_NE(niveles.find("BALANCE DE PRUEBA POR NIVELES"), std::string::npos) << niveles;
  const std::string terceros =
      correr(backend, "Balance de Prueba con Terceros", "balance_prueba_terceros");
  EXPECT_NE(terceros.find("BALANCE DE PRUEBA"), std::string::npos) << terceros;
  const std::string general = correr(backend, "Balance General", "balance_general", "/12/31");
  EXPECT_NE(general.find("TOTAL PASIVO MAS PATRIMONIO"), std::string::npos) << general;
  const std::string resultados = correr(backend, "Estado de Resultados", "estado_resultados");
  EXPECT_NE(resultados.find("UTILIDAD"), std::string::npos) << resultados;
  const std::string comparativo =
      correr(backend, "Balance de Prueba Comparativo", "balance_comparativo", "/12/31");
  EXPECT_NE(comparativo.find("BALANCE DE PRUEBA COMPARATIVO"), std::string::npos) << comparativo;

  // The NIIF company of the demo: its own titles.
  linkageEmpresa().codigo = 2;
  linkageEmpresa().tipo_ctb = "NIIF";
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S. - NIIF";
  const std::string reclasificacion =
      correr(backend, "Reclasificación de Cuentas PCGA-NIIF", "niif_reclasificacion", {}, anio_);
  EXPECT_NE(reclasificacion.find("Cuenta PCGA"), std::string::npos) << reclasificacion;
  const std::string esfa =
      correr(backend, "Estado de Situación Financiera de Apertura-ESFA", "niif_esfa", {}, anio_);
  EXPECT_NE(esfa.find("APERTURA"), std::string::npos) << esfa;
}

}  // namespace
