// Ledger reports as a person sees them, on the demo company: the title chosen
// in the reports form, the generate button, the report program's window and
// the report as PDF, drawn offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <functional>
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

class ReportScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    unsetenv("TeskalERP");  // the templates beside the test program
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    temporal_ = fs::temp_directory_path() / ("teskal-informes-" + std::to_string(getpid()));
    fs::remove_all(temporal_);
    setenv("TESKAL_TEMP_ROOT", temporal_.c_str(), 1);
    // The report program built beside this one.
    setenv("ProgramFiles(x86)", programas().c_str(), 1);
    teskal::testing::migrarDemo(db().name());
    data::Connection root(connectionText());
    data::Recordset hoy(root, "SELECT YEAR(CURDATE()) AS y, CURDATE() AS d");
    anio_ = std::to_string(hoy["y"].int64());
    // Two faulty vouchers for the error check: an account the chart lacks and
    // one that does not balance.
    root.execute("INSERT INTO movctb_cab_" + anio_ +
                     " (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
                     "(89990, 1, 'CE', '9990', ?, 'Activo'), (89991, 1, 'CE', '9991', ?, 'Activo')",
                 {hoy["d"].str(), hoy["d"].str()});
    root.execute("INSERT INTO movctb_det_" + anio_ +
                 " (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, lmov_credito) VALUES "
                 "(89990, '199999', 0, 'CUENTA INEXISTENTE', 1000, 0), "
                 "(89990, '111005', 0, 'CUENTA INEXISTENTE', 0, 1000), "
                 "(89991, '220505', 900321457, 'PAGO DESCUADRADO', 5000, 0), "
                 "(89991, '111005', 0, 'PAGO DESCUADRADO', 0, 4500)");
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
  // `desde` replaces January 1 (a cut-off date: "/06/17"); `antes` sets
  // the rest of the panel before the picture.
  std::string correr(qt::QtBackend& backend, const std::string& titulo, const std::string& foto,
                     const std::string& hasta = {}, const std::string& desde = "/01/01",
                     const std::function<void(erp::reports::FrmReportes&)>& antes = {}) {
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
    forms::headless::pickDate(*f, "DTPicker1", anio_ + desde);
    if (!hasta.empty()) forms::headless::pickDate(*f, "DTPicker2", anio_ + hasta);
    if (f->text("TxtCtaFin").enabled()) {
      forms::headless::type(*f, "TxtCtaIni", "1");
      forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
    }
    if (antes) antes(*f);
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

TEST_F(ReportScreens, LedgerReportsInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  const std::string tercero = correr(backend, "Auxiliar por Tercero", "auxiliar_tercero");
  EXPECT_NE(tercero.find("AUXILIAR POR TERCERO"), std::string::npos) << tercero;
  const std::string general = correr(backend, "Auxiliar General 1", "auxiliar_general", "/01/31");
  EXPECT_NE(general.find("AUXILIAR GENERAL"), std::string::npos) << general;
  EXPECT_NE(general.find("Saldo anterior"), std::string::npos) << general;
  const std::string errores =
      correr(backend, "Errores en Comprobantes de Movimiento", "errores_comprobantes");
  EXPECT_NE(errores.find("ERRORES EN COMPROBANTES"), std::string::npos) << errores;
  EXPECT_NE(errores.find("9991"), std::string::npos) << errores;
}

}  // namespace

namespace {

// The receivables reports and the annexes on the demo's documents of several
// ages in two branches.
TEST_F(ReportScreens, ReceivablesAndAnnexesInTheReportProgramAndAsPdf) {
  qt::QtBackend backend;
  const std::string corte = std::string(teskal::testing::kDemoDay).substr(4);
  std::string t = correr(backend, "Cuentas por Cobrar - Edades", "cartera_edades", {},
                         "/" + corte.substr(1, 2) + "/" + corte.substr(4, 2),
                         [](erp::reports::FrmReportes& f) { f.check("ChkDetallado").setValue(1); });
  EXPECT_NE(t.find("SUPERMERCADOS LA CANASTA"), std::string::npos) << t;
  t = correr(backend, "Saldo de Cuentas por Pagar", "cartera_saldocxp", {},
             "/" + corte.substr(1, 2) + "/" + corte.substr(4, 2));
  EXPECT_NE(t.find("EMPAQUES Y CARTONES"), std::string::npos) << t;
  t = correr(backend, "Resumen Cuentas por Cobrar Sucursales", "cartera_sucursales", {},
             "/" + corte.substr(1, 2) + "/" + corte.substr(4, 2));
  EXPECT_NE(t.find("SUCURSAL MEDELL"), std::string::npos) << t;
  t = correr(backend, "Auxiliar por Documento CxC", "cartera_auxdoc");
  EXPECT_NE(t.find("AUXILIAR DE CUENTAS POR COBRAR"), std::string::npos) << t;
  t = correr(backend, "Anexo al Auxiliar por Tercero-Cuenta", "anexo_tercero_cuenta");
  EXPECT_NE(t.find("TRANSPORTES LA SABANA"), std::string::npos) << t;
}

}  // namespace
