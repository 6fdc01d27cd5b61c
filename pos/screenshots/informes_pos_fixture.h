#pragma once
// TeskalPOS's reports form on the demo register for the report families'
// pictures: the register's session for a user of the test's own, the report
// program built beside this one, and a title's data file turned into the
// first (or a chosen) page of its PDF, as the report program would print it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/process.h"
#include "platform/qt/application.h"
#include "pos/pos_forms.h"
#include "pos/reportes/frmreportes.h"
#include "pos/screenshots/caja_demo_fixture.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/screenshot_test.h"

namespace teskal::pos::testing {

class InformesPosScreens : public CajaDemo {
 protected:
  // As the sale screen leaves the session before it opens the reports form;
  // the report program is not started (its own picture is the fiscal one's).
  void prepararInformes(const char* carpeta, const char* usuario, const char* nombre,
                        const char* ingreso) {
    prepararCaja(carpeta, usuario, nombre, "Caja.2024", ingreso);
    qt::application();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TESKAL_TEMP_ROOT", (folder_ / "perfil").c_str(), 1);
    ::teskal::testing::carpetasCompartidas();
    setenv("ProgramFiles(x86)", programas().c_str(), 1);
    // The report program looks in REPORTES/POS first, as when TeskalPOS starts it.
    setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
    ::teskal::testing::programaReportes("/bin/true");
    pos::registerPosForms();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageEmpresa().codigo = 1;
    linkageCaja().caja = "CAJA01";
  }
  void TearDown() override {
    unsetenv("TESKAL_REPORTES_PROPIOS");
    unsetenv("TESKAL_PROGRAM_FILES");
    CajaDemo::TearDown();
  }

  static std::filesystem::path programas() {
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString())
        .parent_path();
  }
  static std::vector<std::string> herramienta(const std::string& programa,
                                              const std::vector<std::string>& args) {
    os::ProcessOptions o;
    o.searchPath = true;
    auto r = os::runProcess(programa, args, std::chrono::seconds(120), o, true);
    EXPECT_TRUE(r.exited && r.exitCode == 0) << programa;
    return r.outputLines;
  }
  std::vector<std::filesystem::path> archivos() const {
    std::vector<std::filesystem::path> r;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder_ / "perfil", ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }

  // The title's node clicked, its groups opened (an accounting title sits two
  // levels down).
  // A title the tree has no node for is chosen through the form's own
  // selection, as a click would.
  static void elegirTitulo(forms::Form& f, const std::string& titulo) {
    auto& arbol = f.tree("TvReportes");
    for (const auto& n : arbol.nodes())
      if (n.text == titulo) {
        arbol.setExpanded(n.parent, true);
        arbol.setExpanded(n.parent.substr(0, n.parent.find('.')), true);
        forms::headless::clickNode(f, "TvReportes", n.key);
        return;
      }
    dynamic_cast<reportes::FRMREPORTES&>(f).elegirTitulo(titulo, true);
  }

  // Generates the chosen title: one data file. With `foto`, its page `pagina`
  // as PDF is saved as that picture and the page's text answered.
  std::string generarPdf(forms::Form& f, const char* foto, const char* pagina = "1") {
    for (const auto& k : archivos()) std::filesystem::remove(k);
    forms::headless::click(f, "AMCButton1");
    const auto kwd = archivos();
    EXPECT_EQ(kwd.size(), 1u);
    if (kwd.size() != 1u || !foto) return {};
    const std::filesystem::path pdf = folder_ / (std::string(foto) + ".pdf");
    herramienta((programas() / "KWX" / "KWX2PDF").string(), {kwd[0].string(), pdf.string()});
    const std::string png = teskal::testing::shot(foto).toStdString();
    herramienta("pdftoppm", {"-r", "90", "-png", "-singlefile", "-f", pagina, "-l", pagina,
                             pdf.string(), png.substr(0, png.size() - 4)});
    std::string texto;
    for (const auto& l : herramienta("pdftotext", {"-layout", pdf.string(), "-"}))
      texto += l + "\n";
    teskal::testing::expectPicture(QString::fromStdString(png), {600, 400}, 10, 5);
    return texto;
  }
};

}  // namespace teskal::pos::testing
