// A budget of the year made on the real windows of the demo company: from the
// main menu's "Administración de Presupuestos" to the budget list; a new
// budget named, its responsible chosen, five posting accounts picked from the
// chart and their years typed, saved; its monthly report printed by the
// report program, and the demo's budget's chart drawn by it (the line
// changes are driven headless in budget/). Each step is drawn offscreen
// under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::presupuesto_recorrido {
namespace {

namespace fs = std::filesystem;
namespace hl = forms::headless;
using teskal::testing::AlAbrirse;
using teskal::testing::AvisosAnotados;
using teskal::testing::formaAbierta;
using teskal::testing::guardar;

// The account code cut into its levels, as the pick shows it.
std::string mascara(const std::string& cod, const std::string& desc) {
  std::string m;
  std::size_t leido = 0;
  for (char d : desc) {
    if (d < '1' || d > '9') break;
    m += cod.substr(leido, static_cast<std::size_t>(d - '0')) + " ";
    leido += static_cast<std::size_t>(d - '0');
  }
  return m;
}

class PresupuestoRecorrido : public teskal::testing::SesionDemo {};

TEST_F(PresupuestoRecorrido, ABudgetMadeChangedAndPrintedFromTheMenu) {
  qt::application();
  const fs::path programas =
      fs::path(QCoreApplication::applicationDirPath().toStdString()).parent_path();
  ::teskal::testing::programaReportes((programas / "KWX" / "kwx").c_str());
  const std::string impreso = testing::shot("presupuesto_recorrido_5_informe").toStdString();
  fs::remove(impreso);
  setenv("TESKAL_KWX_CAPTURA", impreso.c_str(), 1);

  // Five posting accounts of the year's chart, as the pick lists them.
  std::vector<std::string> cuentas;
  for (data::Recordset rs(root_,
                          "SELECT puc_cod, puc_desc FROM mae_puc WHERE empresa = 1 AND puc_ano = "
                          "YEAR(CURDATE()) AND puc_ma = 'Aux' AND puc_cod LIKE '5%' "
                          "ORDER BY puc_cod LIMIT 5");
       !rs.eof(); rs.moveNext())
    cuentas.push_back(mascara(rs["puc_cod"].str(), rs["puc_desc"].str()));
  ASSERT_EQ(cuentas.size(), 5u);

  AvisosAnotados backend{forms::mb::kYes};
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  qt::FormWindow* principal = backend.windowOf(*menu);
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
  testing::pulsar(principal, "CMD-PRESUP");
  std::shared_ptr<forms::Form> lista;
  for (int i = 0; i < 100 && !(lista = formaAbierta("FRMPRESUP")); ++i) QTest::qWait(50);
  ASSERT_NE(lista, nullptr) << ::testing::PrintToString(backend.mensajes);
  qt::FormWindow* wl = backend.windowOf(*lista);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wl));
  const int antes = lista->list("LST-MOVINV").listCount();
  EXPECT_EQ(antes, 1) << "the demo's budget of the year";

  // A new budget: named, its responsible, five accounts picked, their years.
  AlAbrirse captura("FRMPRESUPBAS", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    hl::type(f, "TxtNum", "PRESUPUESTO COMERCIAL");
    hl::chooseIndex(f, "CboNit", 0);
    AlAbrirse pick("FRMPUC", [&](qt::FormWindow* p) {
      forms::Form& puc = p->form();
      const auto& l = puc.list("LstPuc");
      for (const std::string& c : cuentas)
        for (int i = 0; i < l.listCount(); ++i)
          if (l.list(i).rfind(c, 0) == 0 &&
              l.list(i).substr(c.size(), 20 - c.size()).find_first_not_of(' ') == std::string::npos)
            hl::mark(puc, "LstPuc", i, true);
      guardar(p, "presupuesto_recorrido_2_cuentas");
      hl::click(puc, "CMD-CREAR");
    });
    hl::menu(f, "MnuPuc");
    EXPECT_TRUE(pick.hecho());
    auto& g = f.grid("TABMOV");
    int n = 0;
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 18) == "Aux")
        hl::editCell(f, "TABMOV", r, 4, std::to_string(12000000 * ++n));
    EXPECT_EQ(n, 5);
    guardar(w, "presupuesto_recorrido_3_captura");
    hl::menu(f, "MnuSalvar");
  });
  testing::pulsar(wl, "CMD-NUEVO");
  ASSERT_TRUE(captura.hecho());
  QTest::qWait(100);
  ASSERT_EQ(lista->list("LST-MOVINV").listCount(), antes + 1);
  guardar(wl, "presupuesto_recorrido_1_lista");

  // The new budget chosen; its monthly report.
  hl::chooseIndex(*lista, "LST-MOVINV", antes);
  // The monthly report, drawn by the report program.
  testing::pulsar(wl, "CMD-IMPRIMIR");
  for (int i = 0; i < 600 && !fs::exists(impreso); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(fs::exists(impreso)) << ::testing::PrintToString(backend.mensajes);
  if (fs::exists(impreso))
    testing::expectPicture(QString::fromStdString(impreso), {600, 400}, 10, 5);

  // The demo's budget chosen; its chart, budget against execution by month,
  // drawn by the report program from the figures file beside the data file.
  const std::string grafico = testing::shot("presupuesto_recorrido_6_grafico").toStdString();
  fs::remove(grafico);
  setenv("TESKAL_KWX_CAPTURA", grafico.c_str(), 1);
  hl::chooseIndex(*lista, "LST-MOVINV", 0);
  testing::pulsar(wl, "CMD-CHART");
  for (int i = 0; i < 600 && !fs::exists(grafico); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(fs::exists(grafico)) << ::testing::PrintToString(backend.mensajes);
  if (fs::exists(grafico))
    testing::expectPicture(QString::fromStdString(grafico), {600, 400}, 5, 5);
  unsetenv("TESKAL_KWX_CAPTURA");
  unsetenv("TESKAL_PROGRAM_FILES");
  lista->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::presupuesto_recorrido
