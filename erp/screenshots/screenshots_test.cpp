// The real program's session start as a person sees it, on the demo company:
// the splash, the login, the company choice and the main menu drawn by the Qt
// renderer offscreen and saved as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <set>

#include "common/conexion_settings.h"
#include "common/native_password.h"
#include "common/password_hash.h"
#include "common/session_records.h"
#include "erp/erp_forms.h"
#include "erp/mnuctb.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// A picture of a whole window, drawn: more than a few colours.

class MainMenuScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() / ("teskal-pantallas-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    setenv("TESKAL_CONFIG_DIR", folder_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    setenv("TESKAL_TEMP_ROOT", (folder_ / "perfil").c_str(), 1);
    unsetenv("TeskalERP");  // the pictures beside the test program

    schema::Target t;
    t.socket = teskal::testing::TestDatabase::socket();
    t.user = teskal::testing::TestDatabase::user();
    t.database = db().name();
    schema::Options demo;
    demo.demo = true;
    schema::migrate(t, std::getenv("TESKAL_DB_ROOT"), demo);

    // The demo's administrator, with the database account the login checks.
    id_ = "ana" + std::to_string(getpid());
    root_.open(connectionText());
    root_.execute("INSERT INTO usuarios (id, nombre, clave, tipo) VALUES (?, ?, ?, 'A')",
                  {id_, "Ana María Rodríguez", common::hashPassword(kClave)});
    root_.execute("CALL SP_MANTENER_USUARIO('N', ?, ?, ?, '')",
                  {id_, common::accountPasswordHash(kClave), db().name()});

    // The settings file holds the login account, as ./teskal run writes it.
    login_ = "Ingreso" + std::to_string(getpid());
    root_.execute("CREATE USER IF NOT EXISTS ?@'%' IDENTIFIED VIA ed25519 USING ?",
                  {login_, common::accountPasswordHash("ingreso")});
    root_.execute("CALL SP_CUENTA_INGRESO(?)", {login_});
    auto ingreso = data::parseConnectionText(connectionText());
    ingreso.user = login_;
    ingreso.password = "ingreso";
    std::string error;
    ASSERT_TRUE(common::escribirRegistros(
        folder_ / "dblink.teskal",
        {teskal::testing::registroDe(data::formatConnectionText(ingreso), "Demostración")}, error))
        << error;
    erp::registerErpForms();
  }
  void TearDown() override {
    root_.execute("DROP USER IF EXISTS ?@'%'", {id_});
    root_.execute("DROP USER IF EXISTS ?@'%'", {login_});
    root_.close();
    std::filesystem::remove_all(folder_);
  }

  static constexpr const char* kClave = "Demo.2024";
  std::filesystem::path folder_;
  std::string id_, login_;
  data::Connection root_;
};

TEST_F(MainMenuScreens, LoginCompanyChoiceAndMainMenu) {
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  // Drives each called form of the session start as a person would, once its
  // window is up, and takes its picture first.
  QTimer usuario;
  usuario.setInterval(100);
  QObject::connect(&usuario, &QTimer::timeout, [&] {
    auto* w = qobject_cast<qt::FormWindow*>(QApplication::activeModalWidget());
    if (!w || !w->isVisible()) return;
    const std::string form = w->form().name();
    if (hechos.count(form)) return;
    hechos.insert(form);
    if (form == "FRMBV") {
      EXPECT_TRUE(qt::saveScreenshot(w, shot("splash")));
      w->form().close();
    } else if (form == "FRMPWD") {
      QTest::keyClicks(w->widgetOf("TXT-USUARIO"), QString::fromStdString(id_));
      QTest::keyClicks(w->widgetOf("TXT-CLAVE"), kClave);
      EXPECT_TRUE(qt::saveScreenshot(w, shot("login")));
      QTest::mouseClick(qobject_cast<QAbstractButton*>(w->widgetOf("cmd-Aceptar")), Qt::LeftButton);
    } else if (form == "FRMLEMP") {
      EXPECT_TRUE(qt::saveScreenshot(w, shot("empresa")));
      QTest::mouseClick(qobject_cast<QAbstractButton*>(w->widgetOf("CMD-MANTENER")),
                        Qt::LeftButton);
    }
  });
  usuario.start();
  auto menu = std::make_shared<MNUCTB>();
  forms::show(menu, nullptr, false);
  usuario.stop();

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

}  // namespace
