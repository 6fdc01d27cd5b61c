// The real program's session start as a person sees it, on the demo company:
// the splash, the login, the company choice and the main menu drawn by the Qt
// renderer offscreen and saved as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <set>
#include <string>

#include "erp/menu/mnuctb.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

class MainMenuScreens : public teskal::testing::SesionDemo {};

TEST_F(MainMenuScreens, LoginCompanyChoiceAndMainMenu) {
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  // Each window of the session start is drawn before it is answered.
  auto menu = ingresar(hechos, [](qt::FormWindow* w) {
    const std::string form = w->form().name();
    const char* foto = form == "FRMBV" ? "splash" : form == "FRMPWD" ? "login" : "empresa";
    EXPECT_TRUE(qt::saveScreenshot(w, shot(foto)));
  });

  ASSERT_TRUE(menu->isOpen());
  EXPECT_EQ(hechos, (std::set<std::string>{"FRMBV", "FRMPWD", "FRMLEMP"}));
  qt::FormWindow* ventana = backend.windowOf(*menu);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  QTest::qWait(300);
  EXPECT_NE(ventana->windowTitle().indexOf("COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S."), -1);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("menu")));

  // "Maestros" opens the masters browser from its library, by name.
  forms::headless::menu(*menu, "MNU-MAESTRO");
  std::shared_ptr<forms::Form> maestros;
  for (const auto& abierto : forms::openForms())
    if (abierto->name() == "FRMMAE") maestros = abierto;
  ASSERT_NE(maestros, nullptr);
  EXPECT_EQ(maestros->library(), "MASTERDESK");
  EXPECT_NE(maestros->caption().find("- Maestros - COMERCIALIZADORA ANDINA"), std::string::npos)
      << maestros->caption();
  qt::FormWindow* ventanaMaestros = backend.windowOf(*maestros);
  ASSERT_NE(ventanaMaestros, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventanaMaestros));
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(ventanaMaestros, shot("menu_maestros")));
  maestros->close();

  // "Reportes" opens the reports form; a person clicks a ledger movement
  // title and a masters title in its tree.
  forms::headless::menu(*menu, "MNU-REPORTES");
  std::shared_ptr<forms::Form> reportes;
  for (const auto& abierto : forms::openForms())
    if (abierto->name() == "FrmReportes") reportes = abierto;
  ASSERT_NE(reportes, nullptr);
  qt::FormWindow* ventanaReportes = backend.windowOf(*reportes);
  ASSERT_NE(ventanaReportes, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventanaReportes));
  auto* arbol = qobject_cast<QTreeWidget*>(ventanaReportes->widgetOf("TvReportes"));
  ASSERT_NE(arbol, nullptr);
  for (auto [titulo, foto] : {std::pair{"Auxiliar por Tercero", "reportes_movimiento"},
                              std::pair{"Productos - Códigos de Barras", "reportes_maestros"}}) {
    const auto items =
        arbol->findItems(QString::fromUtf8(titulo), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(items.isEmpty()) << titulo;
    for (QTreeWidgetItem* p = items[0]->parent(); p; p = p->parent()) p->setExpanded(true);
    arbol->scrollToItem(items[0]);
    QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                      arbol->visualItemRect(items[0]).center());
    QTest::qWait(200);
    EXPECT_EQ(reportes->label("LBLTITREP").caption(), titulo);
    EXPECT_TRUE(qt::saveScreenshot(ventanaReportes, shot(foto)));
  }
  reportes->close();
  expectPicture(shot("reportes_movimiento"), {1000, 600}, 20);
  expectPicture(shot("reportes_maestros"), {1000, 600}, 20);

  expectPicture(shot("splash"), {300, 200}, 20);
  expectPicture(shot("login"), {300, 150}, 20);
  expectPicture(shot("empresa"), {600, 400}, 20);
  expectPicture(shot("menu"), {1094, 641}, 20);
  expectPicture(shot("menu_maestros"), {960, 630}, 20);
  menu->close();
}

// Its own suite: each runs on a freshly migrated demo.
class CompanyChoiceCloseScreens : public teskal::testing::SesionDemo {};

// The company choice left by its close box, straight away or after the
// forms its buttons bring up: the program ends, no window left behind and
// the main menu never set up.
TEST_F(CompanyChoiceCloseScreens, TheCompanyChoicesCloseBoxEndsTheProgram) {
  qt::application();
  qt::QtBackend backend;
  const struct {
    const char* caso;
    std::function<void(qt::FormWindow*)> antes;
  } casos[] = {
      {"al abrirse", [](qt::FormWindow*) {}},
      {"tras Contraseña",
       [](qt::FormWindow* w) {
         teskal::testing::AlAbrirse clave("FRMCAMBIOCLAVE", [](qt::FormWindow* c) { c->close(); });
         teskal::testing::pulsar(w, "CMD-CLAVE");
         EXPECT_TRUE(clave.hecho());
       }},
      {"tras Nuevo",
       [](qt::FormWindow* w) {
         // A new company's form as it opens: nothing chosen for the user.
         teskal::testing::AlAbrirse empresa("FRMEMP", [](qt::FormWindow* e) {
           EXPECT_TRUE(qt::saveScreenshot(e, shot("empresa_nueva")));
           e->close();
         });
         teskal::testing::pulsar(w, "CMD-NUEVO");
         EXPECT_TRUE(empresa.hecho());
         expectPicture(shot("empresa_nueva"), {800, 560}, 20);
       }},
      {"tras Usuarios",
       [&backend](qt::FormWindow* w) {
         teskal::testing::pulsar(w, "CMD-USUARIOS");
         std::shared_ptr<forms::Form> usuarios;
         for (int i = 0; i < 100 && !(usuarios = teskal::testing::formaAbierta("FRMMANUSR")); ++i)
           QTest::qWait(50);
         ASSERT_NE(usuarios, nullptr);
         qt::FormWindow* u = backend.windowOf(*usuarios);
         ASSERT_TRUE(QTest::qWaitForWindowExposed(u));
         u->close();
         QTest::qWait(100);
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    std::set<std::string> hechos;
    auto menu = ingresar(hechos, [&](qt::FormWindow* w) {
      if (w->form().name() != "FRMLEMP") return;
      c.antes(w);
      w->close();  // the window's close box
    });
    QTest::qWait(100);
    EXPECT_TRUE(hechos.count("FRMLEMP"));
    EXPECT_FALSE(menu->isOpen());
    EXPECT_TRUE(forms::openForms().empty());
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
  }
}

}  // namespace
