// The budget forms in their Qt windows, drawn offscreen on the small budgets
// company: the list of 2024 with its budget chosen, the capture of that
// budget after a year typed on a line, and the first pages of its report and
// of its chart.
// Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "budget/presupuestos_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/paths.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "tests/support/report_program_test.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::budget {
namespace {

namespace hl = forms::headless;
namespace fs = std::filesystem;
using teskal::testing::shot;

class PresupuestosScreens : public PresupuestosTest {
 protected:
  void SetUp() override {
    PresupuestosTest::SetUp();
    qt::application();
    // The program directory is taken from the running binary through /proc/self/exe, which ties
    // the test to Linux. The last argument replaces a value already in the environment.
    setenv("TeskalERP", fs::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    linkageEmpresa().nombre = "ANDINA DE PRUEBAS S.A.S.";
    linkageOtrosEmpresa().nit = "901458732";
    linkageOtrosEmpresa().dv = 8;
  }
};

TEST_F(PresupuestosScreens, TheListTheCaptureAndTheReport) {
  teskal::testing::ImpresionesDePrueba impresiones;
  qt::QtBackend backend;
  forms::OpenResult r = backend.open("FRMPRESUP", "BUDGETDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& f = *r.form;
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  // The questions are answered No, the notices read.
  std::vector<std::string> mensajes;
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    // Whatever comes to the front without being a message box is left alone, so the forms under
    // test are not dismissed here.
    if (!box) return;
    // The text is kept before the box goes away, because a failed print assertion below shows it
    // as the likely reason.
    mensajes.push_back(box->text().toStdString());
    if (box->button(QMessageBox::No))
      box->button(QMessageBox::No)->click();
    else
      box->accept();
  });
  hl::type(f, "TXT-ANO", "2024");
  hl::menu(f, "MnuRefresh");
  hl::chooseIndex(f, "LST-MOVINV", 0);
  // The event loop runs for 150 ms so that pending paint events are handled before the window is
  // saved.
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("presupuestos_lista")));

  // The capture is opened directly instead of from the list, so the test fills the linkage record
  // itself: mode "E", budget 11, year 2024. This has to precede the open call.
  auto& l = linkageFrmpresup();
  l.modo = "E";
  l.id = 11;
  l.ano = 2024;
  forms::OpenResult c = backend.open("FRMPRESUPBAS", "BUDGETDESK.DLL");
  ASSERT_TRUE(c) << c.message;
  qt::FormWindow* wc = backend.windowOf(*c.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wc));
  // A cell that refused the value would still give a picture, only without the typed amount, so
  // the edit is asserted.
  ASSERT_TRUE(hl::editCell(*c.form, "TABMOV", 4, 4, "600000"));
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(wc, shot("presupuestos_captura")));
  // A question raised on closing is answered No by the handler above, which stays active until the
  // test ends.
  c.form->close();

  hl::click(f, "CMD-IMPRIMIR");
  const fs::path datos = impresiones.llamada();
  ASSERT_FALSE(datos.empty()) << ::testing::PrintToString(mensajes);
  std::string error;
  auto informe = report::Report::open(datos, error);
  ASSERT_TRUE(informe) << error;
  const auto pagina = informe->page(0);
  ASSERT_TRUE(pagina);
  EXPECT_TRUE(report::renderPage(*pagina, 96).save(shot("presupuestos_informe")));

  // The report left its mark under this name. Without the removal, a chart that printed nothing
  // could pass for printed, with the report's path read again as the chart's.
  fs::remove(impresiones.carpeta() / "llamada");
  hl::click(f, "CMD-CHART");
  const fs::path grafico = impresiones.llamada();
  ASSERT_FALSE(grafico.empty()) << ::testing::PrintToString(mensajes);
  auto barras = report::Report::open(grafico, error);
  ASSERT_TRUE(barras) << error;
  const auto paginaBarras = barras->page(0);
  ASSERT_TRUE(paginaBarras);
  EXPECT_TRUE(report::renderPage(*paginaBarras, 96).save(shot("presupuestos_grafico")));
  f.close();
}

}  // namespace
}  // namespace teskal::budget
