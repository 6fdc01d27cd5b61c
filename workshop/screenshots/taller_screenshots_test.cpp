// The workshop in its Qt windows, drawn offscreen on the small workshop: the
// entry form, a group, a reason, a part and an equipment created in their
// forms, the masters browser listing the equipment, the reports form and the
// first page of the customer's history.
// Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "tests/support/report_program_test.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "workshop/taller_fixture.h"

namespace teskal::workshop::testing {
namespace {

namespace fs = std::filesystem;
using teskal::testing::shot;

// Walks one user through the workshop in real Qt windows: the menu, four new records, the masters
// browser and a customer's history. The fixture names the user and offers a helper that opens a
// form and waits until its window is exposed. The single test runs its steps in order on one
// database, so the equipment saved early is there when the browser opens. Notices are accepted in
// the background, and their texts are kept to explain a failure.
class TallerScreens : public TallerTest {
 protected:
  void SetUp() override {
    TallerTest::SetUp();
    qt::application();
    setenv("TeskalERP", fs::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Set before the menu opens, because its status line shows this name.
    linkageUsuario().nombre = "María Fernanda Gómez";
  }
  // A form opened in its window, shown.
  forms::Form& ventana(qt::QtBackend& backend, const char* forma) {
    forms::OpenResult r = backend.open(forma, "REPAIRDESK.DLL");
    // EXPECT is used because googletest's ASSERT macros can't be used in a function that returns a
    // value.
    EXPECT_TRUE(r) << r.message;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(backend.windowOf(*r.form)));
    return *r.form;
  }
};

TEST_F(TallerScreens, TheMenuTheMastersAndTheHistory) {
  teskal::testing::ImpresionesDePrueba impresiones;
  qt::QtBackend backend;
  // The notices read and accepted.
  std::vector<std::string> mensajes;
  // Every message box is simply accepted, with no search for a Yes button. The text is stored
  // first, so later checks can print it.
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    box->accept();
  });

  forms::Form& menu = ventana(backend, "MNUTALLER");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(menu), shot("taller_menu")));

  variablesAEnviar().clear();
  // Mode "N" with the other variables cleared is how a record form is opened for a new record. It
  // is set once here, ahead of all four forms that follow.
  variablesAEnviar().modo = "N";
  forms::Form& grupo = ventana(backend, "FRMGRUTAL");
  hl::type(grupo, "TXT-NOM", "CUATRIMOTOS");
  hl::type(grupo, "TXT-PATH", "/srv/teskal/fotos/cuatrimotos");
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(grupo), shot("taller_grupo")));
  grupo.raise(&grupo.control("cmd-salvar"), forms::Event::Click);
  // The wait keeps Qt's events running, so a notice raised by the save can be answered before the
  // next form opens.
  QTest::qWait(300);

  forms::Form& motivo = ventana(backend, "FRMMOTIVO");
  hl::type(motivo, "TXT-NOM", "CAMBIO DE ACEITE");
  motivo.raise(&motivo.control("cmd-salvar"), forms::Event::Click);
  QTest::qWait(300);

  forms::Form& parte = ventana(backend, "FRMESTPAR");
  hl::type(parte, "TXT-NOM", "MANUBRIO");
  hl::type(parte, "TXT-CAN", "1");
  parte.raise(&parte.control("cmd-salvar"), forms::Event::Click);
  QTest::qWait(300);

  forms::Form& equipo = ventana(backend, "FRMEQUIPO");
  // The first element spells out std::pair because the element type is deduced from it alone; the
  // bare braces after it then convert to that type.
  for (const auto& [caja, texto] : {std::pair{"TXT-MOTOR", "MT150-990001"},
                                    {"TXT-PLACA", "QWE98R"},
                                    {"TXT-SERIE", "SER-99"},
                                    {"TXT-MARCA", "ANDINA MOTOS"},
                                    {"TXT-COLOR", "VERDE"},
                                    {"TXT-ANOM", "2025"},
                                    {"TXT-ANOF", "2024"},
                                    {"TXT-KMG", "15000"}})
    hl::type(equipo, caja, texto);
  // Whatever stands first in each list will do, as the check below looks only at the plate.
  hl::chooseIndex(equipo, "CBO-GRUPO", 0);
  hl::chooseIndex(equipo, "CBO-REFERENCIA", 0);
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(equipo), shot("taller_equipo")));
  equipo.raise(&equipo.control("cmd-salvar"), forms::Event::Click);
  QTest::qWait(300);
  // The fixture empties this table and adds only plates KLM45E and XYZ12F, so a count of 1 must
  // come from this save.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM taller_equipos WHERE eq_placa = 'QWE98R'"), "1")
      << ::testing::PrintToString(mensajes);

  forms::Form& maestros = ventana(backend, "FRMMAE");
  // Pressed before a row is chosen, so that the list pictured is the equipment's.
  maestros.raise(&maestros.control("BTN-EQU"), forms::Event::Click);
  hl::chooseIndex(maestros, "LST-MAE", 0);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(maestros), shot("taller_maestros")));
  maestros.close();

  forms::Form& reportes = ventana(backend, "FrmReportes");
  hl::clickNode(reportes, "TvReportes", "CLI");
  // March 2024 and this NIT match the fixture's order 7, received on 2024-03-04 for customer
  // 901245873, so the history has something to show.
  hl::pickDate(reportes, "TxtFecIni", "2024/03/01");
  hl::pickDate(reportes, "TxtFecFin", "2024/03/31");
  hl::type(reportes, "TxtNit", "901245873");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(backend.windowOf(reportes), shot("taller_reportes")));
  reportes.raise(&reportes.control("CMD-IMPRIME"), forms::Event::Click);
  const fs::path datos = impresiones.llamada();
  // Stops here when nothing was printed, since there would be no data file to open as a report.
  ASSERT_FALSE(datos.empty()) << ::testing::PrintToString(mensajes);
  std::string error;
  auto informe = report::Report::open(datos, error);
  ASSERT_TRUE(informe) << error;
  const auto pagina = informe->page(0);
  ASSERT_TRUE(pagina);
  EXPECT_TRUE(report::renderPage(*pagina, 96).save(shot("taller_historial")));
  reportes.close();
  menu.close();
}

}  // namespace
}  // namespace teskal::workshop::testing
