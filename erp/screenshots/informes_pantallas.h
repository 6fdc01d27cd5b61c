#pragma once
// The reports form on the demo company as a person uses it, for the walks
// that take pictures of reports: a title chosen and generated, the report
// program's window and the report's first page as PDF, drawn offscreen and
// saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "common/session/session_records.h"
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
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

namespace teskal::testing {

namespace fs = std::filesystem;

inline fs::path programas() {
  return fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
}

inline std::vector<std::string> herramienta(const std::string& programa,
                                            const std::vector<std::string>& args) {
  os::ProcessOptions o;
  o.searchPath = true;
  auto r = os::runProcess(programa, args, std::chrono::seconds(120), o, true);
  EXPECT_TRUE(r.exited && r.exitCode == 0) << programa;
  return r.outputLines;
}

class PantallasInformes : public teskal::testing::DatabaseTest {
  DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    unsetenv("TeskalERP");  // the templates beside the test program
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    temporal_ = fs::temp_directory_path() / ("teskal-informes-" + std::to_string(getpid()));
    fs::remove_all(temporal_);
    setenv("TESKAL_TEMP_ROOT", temporal_.c_str(), 1);
    ::teskal::testing::carpetasCompartidas();
    // The report program built beside this one.
    setenv("ProgramFiles(x86)", programas().c_str(), 1);
    migrarDemo(db().name());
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

  // Runs a title from January 1 or the month and day `desde` (to today, or
  // to the given month and day of the year), the panel adjusted by `ajustar`
  // when given, and saves the report program's window and the PDF's first
  // page; answers the PDF's text.
  std::string correr(qt::QtBackend& backend, const std::string& titulo, const std::string& foto,
                     const std::string& hasta = {},
                     const std::function<void(erp::reports::FrmReportes&)>& ajustar = {},
                     const std::string& desde = "/01/01") {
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
    // The titles of a year have no dates to pick.
    if (f->datePicker("DTPicker1").enabled())
      forms::headless::pickDate(*f, "DTPicker1", anio_ + desde);
    if (!hasta.empty()) forms::headless::pickDate(*f, "DTPicker2", anio_ + hasta);
    if (f->text("TxtCtaFin").enabled()) {
      forms::headless::type(*f, "TxtCtaIni", "1");
      forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
    }
    if (ajustar) ajustar(*f);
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

}  // namespace teskal::testing
