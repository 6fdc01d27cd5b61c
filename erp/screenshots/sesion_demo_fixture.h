// The demo company as the real program's session start finds it: the demo
// migrated into the test database, its administrator with the database
// account the login checks, the login account in the settings file; and the
// session start (splash, login, company choice) driven on the real windows
// as a person does it, up to the main menu.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "common/session/conexion_settings.h"
#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "erp/erp_forms.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/registry.h"
#include "platform/qt/form_window.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/test_database.h"

namespace teskal::testing {

class SesionDemo : public DatabaseTest {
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

    migrarDemo(db().name());

    // The demo's administrator, with the database account the login checks.
    id_ = "ana" + std::to_string(getpid());
    root_.open(connectionText());
    // The demo's day for the windows and for every session, the program's own.
    pinDemoDay(&root_);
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
        {registroDe(data::formatConnectionText(ingreso), "Demostración")}, error))
        << error;
    erp::registerErpForms();
  }
  void TearDown() override {
    releaseDemoDay();
    root_.execute("DROP USER IF EXISTS ?@'%'", {id_});
    root_.execute("DROP USER IF EXISTS ?@'%'", {login_});
    root_.close();
    std::filesystem::remove_all(folder_);
  }

  // The main menu, once the splash, the login and the company choice were
  // answered; each of them is handed to `listo` when it is about to be
  // answered (the login typed in), and its name noted in `hechos`. A company
  // choice that `listo` closes is not answered.
  std::shared_ptr<MNUCTB> ingresar(std::set<std::string>& hechos,
                                   const std::function<void(qt::FormWindow*)>& listo = {}) {
    teskal::testing::AlFrente usuario([&](QWidget* frente) {
      auto* w = qobject_cast<qt::FormWindow*>(frente);
      if (!w) return;
      const std::string form = w->form().name();
      if (hechos.count(form)) return;
      hechos.insert(form);
      if (form == "FRMBV") {
        if (listo) listo(w);
        w->form().close();
      } else if (form == "FRMPWD") {
        QTest::keyClicks(w->widgetOf("TXT-USUARIO"), QString::fromStdString(id_));
        QTest::keyClicks(w->widgetOf("TXT-CLAVE"), kClave);
        if (listo) listo(w);
        QTest::mouseClick(qobject_cast<QAbstractButton*>(w->widgetOf("cmd-Aceptar")),
                          Qt::LeftButton);
      } else if (form == "FRMLEMP") {
        // The company asked for is clicked in the list, found by its name.
        const auto& tabla = w->form().grid("TABMOV");
        for (int r = 1; !empresa_.empty() && r < tabla.rows(); ++r)
          for (int c = 0; c < tabla.cols(); ++c)
            if (tabla.textMatrix(r, c).find(empresa_) != std::string::npos) {
              forms::headless::clickCell(w->form(), "TABMOV", r, c);
              c = tabla.cols();
              r = tabla.rows();
            }
        if (listo) listo(w);
        if (!w->form().isOpen()) return;  // `listo` left by the close box
        QTest::mouseClick(qobject_cast<QAbstractButton*>(w->widgetOf("CMD-MANTENER")),
                          Qt::LeftButton);
      }
    });
    auto menu = std::make_shared<MNUCTB>();
    forms::show(menu, nullptr, false);
    return menu;
  }

  // A saved document's printout: the report program shows it, saves this
  // picture of its window and ends, as it does for pictures of the program.
  void impresion(const char* nombre) {
    const QString ruta = shot(nombre);
    QFile::remove(ruta);
    entorno_.poner("TESKAL_KWX_CAPTURA", ruta.toStdString());
  }
  static void esperarImpresion(const char* nombre) {
    const QString ruta = shot(nombre);
    for (int i = 0; i < 300 && !QFile::exists(ruta); ++i) QTest::qWait(50);
    expectPicture(ruta);
  }
  // The first column of the query's first row, "<ninguno>" without a row.
  std::string primerValor(const std::string& sql) {
    data::Recordset rs(root_, sql);
    return rs.eof() ? "<ninguno>" : rs.field(std::size_t{0}).str();
  }

  static constexpr const char* kClave = "Demo.2024";
  EntornoTemporal entorno_;
  // Part of the name of the company to enter; blank: the one the list opens on.
  std::string empresa_;
  std::filesystem::path folder_;
  std::string id_, login_;
  data::Connection root_;
};

}  // namespace teskal::testing
