// TeskalPOS's reports form on the demo register as the cashier uses it, drawn
// by the Qt renderer offscreen: "Comprobante Informe Diario Fiscal" chosen for
// the demo's first day of the month, generated, the report program's window
// and the report's page as PDF, saved under build/<preset>/screenshots.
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

#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/process.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "pos/pos_forms.h"
#include "pos/reportes/frmreportes.h"
#include "pos/screenshots/caja_demo_fixture.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"

using namespace teskal;

namespace {

namespace fs = std::filesystem;
using teskal::testing::expectPicture;
using teskal::testing::shot;

// The directory above the one holding the test binary: for a binary in build/x/pos it gives
// build/x. It reads the path from the application object, so qt::application() has to run first,
// as SetUp does.
fs::path programasPos() {
  return fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
}

// Runs a program and hands back its output lines. A bad exit is recorded as a non-fatal failure,
// so the caller goes on with whatever lines came. The search path is on because pdftoppm and
// pdftotext are given as bare names, while KWX2PDF comes with its full path.
std::vector<std::string> herramientaPos(const std::string& programa,
                                        const std::vector<std::string>& args) {
  os::ProcessOptions o;
  o.searchPath = true;
  auto r = os::runProcess(programa, args, std::chrono::seconds(120), o, true);
  EXPECT_TRUE(r.exited && r.exitCode == 0) << programa;
  return r.outputLines;
}

class PosReportesScreens : public pos::testing::CajaDemo {
 protected:
  void SetUp() override {
    prepararCaja("teskal-reportes-pos", "repo", "Luisa Fernanda Gómez", "Caja.2024", "IngresoRep");
    qt::application();
    // The final 0 keeps a platform the environment already names; the settings below overwrite
    // theirs.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // archivosPos searches this same folder, so the two paths must change together.
    setenv("TESKAL_TEMP_ROOT", (folder_ / "perfil").c_str(), 1);
    ::teskal::testing::carpetasCompartidas();
    // The report program built beside this one.
    setenv("ProgramFiles(x86)", programasPos().c_str(), 1);
    pos::registerPosForms();
    // As the sale screen leaves them before it opens the reports form.
    conexionAdo().texto = connectionText();
    // The linkage outlives a test, so it is cleared before its fields are filled.
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageEmpresa().codigo = 1;
    linkageCaja().caja = "CAJA01";
  }
  // Collects the report data files at any depth. With the error code passed, a folder that does
  // not exist gives an empty list instead of an exception. The extension is compared by case:
  // ".kwd" would not count.
  std::vector<fs::path> archivosPos() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(folder_ / "perfil", ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }
};

TEST_F(PosReportesScreens, TheRegistersDailyFiscalReportForTheDemoDay) {
  qt::QtBackend backend;
  auto f = std::make_shared<pos::reportes::FRMREPORTES>();
  ASSERT_TRUE(forms::show(f, nullptr, false));
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
  // The node is found by its text, then clicked by its key; the parent is opened first so that the
  // choice shows in the picture.
  for (const auto& n : f->tree("TvReportes").nodes())
    if (n.text == "Comprobante Informe Diario Fiscal") {
      f->tree("TvReportes").setExpanded(n.parent, true);
      forms::headless::clickNode(*f, "TvReportes", n.key);
    }
  // Characters 5 and 6 of the demo day are its month: a day written 2024-03-15 gives "03", and
  // with the year 2024 the date is "2024/03/01".
  const std::string dia = teskal::testing::demoYear() + "/" +
                          std::string(teskal::testing::kDemoDay).substr(5, 2) + "/01";
  forms::headless::pickDate(*f, "DTPicker1", dia);
  forms::headless::pickDate(*f, "DTPicker2", dia);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("pos_reportes_fiscal")));

  const std::string ventanaKwx = shot("pos_kwx_fiscal").toStdString();
  // The loop below takes the file's existence as the sign that the report window was drawn; a
  // picture left by an earlier run would end the wait at once.
  fs::remove(ventanaKwx);
  // Set before the click, because a program inherits the environment as it stands when it is
  // started.
  setenv("TESKAL_KWX_CAPTURA", ventanaKwx.c_str(), 1);
  forms::headless::click(*f, "AMCButton1");
  // Up to 600 waits of 100 ms, one minute in all, ending as soon as the picture exists.
  for (int i = 0; i < 600 && !fs::exists(ventanaKwx); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  unsetenv("TESKAL_KWX_CAPTURA");
  f->close();
  // Checked after the variable is unset and the form closed, since a failed ASSERT leaves the test
  // here.
  ASSERT_TRUE(fs::exists(ventanaKwx));

  const auto kwd = archivosPos();
  // Exactly one data file, or kwd[0] below could be another report's.
  ASSERT_EQ(kwd.size(), 1u);
  const fs::path pdf = folder_ / "fiscal.pdf";
  herramientaPos((programasPos() / "KWX" / "KWX2PDF").string(), {kwd[0].string(), pdf.string()});
  const std::string pagina = shot("pos_kwx_pdf_fiscal").toStdString();
  // With -singlefile pdftoppm adds ".png" to the name it is given, so the last four characters are
  // cut: "a.png" is passed as "a" and written as "a.png".
  herramientaPos("pdftoppm", {"-r", "90", "-png", "-singlefile", "-f", "1", "-l", "1", pdf.string(),
                              pagina.substr(0, pagina.size() - 4)});
  std::string texto;
  // The final "-" sends the text to standard output, where herramientaPos picks it up.
  for (const auto& l : herramientaPos("pdftotext", {"-layout", pdf.string(), "-"}))
    texto += l + "\n";
  // The demo's three sales of the day: voucher, cash and card.
  for (const char* esperado :
       {"COMPROBANTE INFORME DIARIO FISCAL", "Sucursal / caja CAJA01", "Bono Reg", "Efectivo",
        "T. Crédito", "TOTAL MEDIOS DE PAGO", "7,750.00"})
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << "\n" << texto;
  expectPicture(shot("pos_reportes_fiscal"), {800, 500}, 5);
  expectPicture(QString::fromStdString(ventanaKwx), {600, 400}, 10, 5);
  expectPicture(QString::fromStdString(pagina), {600, 400}, 10, 5);
}

}  // namespace
