// The credits form in its Qt window, drawn offscreen: the list with a credit
// selected, that credit's approval letter as the report program shows it, and
// the letter's first page as it prints. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "loans/creditos_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/paths.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::loans {
namespace {

namespace hl = forms::headless;
namespace fs = std::filesystem;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class CreditosScreens : public CreditosTest {
 protected:
  void SetUp() override {
    CreditosTest::SetUp();
    qt::application();
    // The program's own folder: its pictures and the letters' templates.
    setenv("TeskalERP", fs::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    ::teskal::testing::programaReportes(KWX_PROGRAM);
    // The data files' names are short records: a short folder for them.
    perfil_ = fs::temp_directory_path() / ("cred-" + std::to_string(::getpid()));
    fs::remove_all(perfil_);
    setenv("TESKAL_TEMP_ROOT", perfil_.c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TESKAL_KWX_CAPTURA", shot("creditos_carta_programa").toUtf8().constData(), 1);
    fs::remove(shot("creditos_carta_programa").toStdString());
    // The company's logo, where the session leaves it when the company is chosen.
    std::ifstream in(fs::path(std::getenv("TESKAL_DB_ROOT")) / "demo" / "logo_andina.jpg",
                     std::ios::binary);
    std::stringstream logo;
    logo << in.rdbuf();
    bank().execute(
        "INSERT INTO bco_img (img_nom, img_tipo, img_datos, crea_usuario, crea_fecha) "
        "VALUES ('logo_motos.jpg', 'Empresa', ?, 'prueba', NOW())",
        {logo.str()});
    root().execute("UPDATE empresas SET emp_logoid = ? WHERE cod = 1",
                   {static_cast<long long>(bank().lastIdentity())});
    const fs::path imagenes = os::sharedTempFolder() / "teskalimg";
    fs::create_directories(imagenes);
    std::ofstream(imagenes / "logo_motos.jpg", std::ios::binary) << logo.str();
  }
  void TearDown() override {
    for (const char* v : {"TESKAL_PROGRAM_FILES", "TESKAL_KWX_CAPTURA"}) unsetenv(v);
    bank().execute("DELETE FROM bco_img WHERE img_nom = 'logo_motos.jpg'");
    CreditosTest::TearDown();
    std::error_code ec;
    fs::remove_all(perfil_, ec);
  }

  fs::path perfil_;
};

TEST_F(CreditosScreens, TheListAndACustomersApprovalLetter) {
  qt::QtBackend backend;
  forms::OpenResult r = backend.open("FRMCRED", "LOANDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& f = *r.form;
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  // Any message the person would read is kept and answered.
  std::vector<std::string> mensajes;
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    box->accept();
  });
  hl::clickCell(f, "TABMOV", 1, 1);
  ASSERT_EQ(f.text("TxtId").text(), "7");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("creditos_lista")));

  teskal::testing::menuContextual(w, "TABMOV", {"Imprimir", "Carta de Aprobación Cliente"});
  std::vector<fs::path> datos;
  for (const auto& e : fs::directory_iterator(os::sharedTempFolder() / "teskalkwx"))
    if (e.path().extension() == ".KWD") datos.push_back(e.path());
  ASSERT_EQ(datos.size(), 1u) << ::testing::PrintToString(mensajes);
  std::string error;
  auto carta = report::Report::open(datos[0], error);
  ASSERT_TRUE(carta) << error;
  const auto pagina = carta->page(0);
  ASSERT_TRUE(pagina);
  EXPECT_TRUE(report::renderPage(*pagina, 96).save(shot("creditos_carta_pagina")));

  // The report program ends once it has saved its window.
  const fs::path programa = shot("creditos_carta_programa").toStdString();
  for (int i = 0; i < 600 && !fs::exists(programa); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));

  // The other letters' first pages, the report program kept closed.
  ::teskal::testing::programaReportes("/bin/true");
  for (const auto& [item, carta] : {std::pair{"mnuCarta2", "Carta de Aprobación Concesionario"},
                                    std::pair{"mnuCarta3", "Acta de entrega voluntaria"},
                                    std::pair{"mnuCarta4", "Contrato de compraventa"}}) {
    SCOPED_TRACE(item);
    teskal::testing::menuContextual(w, "TABMOV", {"Imprimir", carta});
    fs::path nuevo;
    for (const auto& e : fs::directory_iterator(os::sharedTempFolder() / "teskalkwx"))
      if (e.path().extension() == ".KWD" && (nuevo.empty() || e.path() > nuevo)) nuevo = e.path();
    auto informe = report::Report::open(nuevo, error);
    ASSERT_TRUE(informe) << error;
    const auto primera = informe->page(0);
    ASSERT_TRUE(primera);
    const QString nombre = QString("creditos_%1_pagina").arg(item + 3).toLower();
    EXPECT_TRUE(report::renderPage(*primera, 96).save(shot(nombre)));
    expectPicture(shot(nombre), {700, 1000});
  }
  hl::menu(f, "MNU-SALIR");
  respuestas.detener();
  EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);

  expectPicture(shot("creditos_lista"), {1000, 580});
  expectPicture(shot("creditos_carta_pagina"), {700, 1000});
  expectPicture(shot("creditos_carta_programa"), {600, 400});
}

}  // namespace
}  // namespace teskal::loans
