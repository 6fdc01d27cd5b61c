// DBLINK's windows as a person sees them, drawn by the Qt renderer offscreen
// and saved under build/<preset>/screenshots: the grid of connections, the
// user and password dialog and the editor of a first-generation file.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include "common/session/conexion_settings.h"
#include "dblink/dblink_forms.h"
#include "dblink/dblink_test_support.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/registry.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::dblink {
namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

class DblinkScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pictures come from beside the program; only the settings folder moves.
    entorno_.poner("TESKAL_CONFIG_DIR", dir_.ruta.string());
    entorno_.quitar("TESKAL_DBLINK_USUARIO");
    entorno_.quitar("TESKAL_DBLINK_CLAVE");
    registerDblinkForms();
    qt::application();
  }

  // Opens a form by name and saves its picture.
  forms::OpenResult fotografiar(qt::QtBackend& backend, const char* forma, const QString& nombre,
                                QSize tamano) {
    auto r = backend.open(forma, "DBLINK");
    EXPECT_TRUE(r) << r.message;
    if (!r) return r;
    qt::FormWindow* w = backend.windowOf(*r.form);
    EXPECT_NE(w, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(200);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre)));
    expectPicture(shot(nombre), tamano);
    return r;
  }

  testing::CarpetaTemporal dir_;
  testing::EntornoTemporal entorno_;
};

TEST_F(DblinkScreens, TheConnectionsTheDialogAndTheEditor) {
  std::string error;
  ASSERT_TRUE(common::escribirRegistros(
      dir_.ruta / "dblink.teskal",
      {testing::registro("000000001", "Oficina principal", "192.168.10.5", true),
       testing::registro("000000002", "Sucursal Medellín", "10.20.0.14", false),
       testing::registro("000000003", "Pruebas de cierre", "127.0.0.1", false)},
      error))
      << error;
  qt::QtBackend backend;
  auto grilla = fotografiar(backend, "FRMMULTICONEX", "dblink_conexiones", {900, 400});
  ASSERT_TRUE(grilla);
  const forms::Grid& g = grilla.form->grid("TABMOV");
  EXPECT_EQ(g.rows(), 4);
  // The grid's keys in the real window: Insert appends a row, Delete takes
  // the current one away.
  QWidget* tabla = backend.windowOf(*grilla.form)->widgetOf("TABMOV");
  ASSERT_NE(tabla, nullptr);
  forms::headless::focus(*grilla.form, "TABMOV");
  QTest::keyClick(tabla, Qt::Key_Insert);
  EXPECT_EQ(g.rows(), 5);
  EXPECT_EQ(g.row(), 4);
  EXPECT_EQ(g.textMatrix(4, 7), "root");
  QTest::keyClick(tabla, Qt::Key_Delete);
  EXPECT_EQ(g.rows(), 4);

  // The right button on the second row: the pop-up's command calls the
  // dialog for that row, whose button sets its user and password.
  auto* vista = qobject_cast<QAbstractItemView*>(tabla);
  ASSERT_NE(vista, nullptr);
  teskal::testing::AlFrente emergente(
      [](QWidget* v) {
        auto* menu = qobject_cast<QMenu*>(v);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->text(), "Actualizar Usuario y Contraseña");
        menu->actions()[0]->trigger();
        menu->close();
      },
      true);
  // The dialog the command calls waits in a loop of its own: met as it comes up.
  bool dialogo = false;
  teskal::testing::AlAbrirse usuarioDeFila("FRMUSR", [&](qt::FormWindow* u) {
    dialogo = true;
    EXPECT_TRUE(qt::saveScreenshot(u, shot("dblink_usuario_de_fila")));
    forms::headless::type(u->form(), "txtUsr", "contador");
    QTest::mouseClick(u->widgetOf("cmdOk"), Qt::LeftButton);
  });
  const QModelIndex segunda = vista->model()->index(1, 2);
  QTest::mouseClick(vista->viewport(), Qt::RightButton, {}, vista->visualRect(segunda).center());
  emergente.detener();
  EXPECT_TRUE(dialogo);
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.textMatrix(2, 7), "contador");
  EXPECT_EQ(g.textMatrix(1, 7), "teskal");
  auto usuario = fotografiar(backend, "FRMUSR", "dblink_usuario", {360, 130});
  if (usuario) usuario.form->close();

  auto editor = backend.open("FRMCONEX", "DBLINK");
  ASSERT_TRUE(editor) << editor.message;
  forms::Form& f = *editor.form;
  forms::headless::chooseIndex(f, "CboDriver", 0);
  forms::headless::type(f, "TxtServidor", "192.168.10.5");
  forms::headless::type(f, "TxtPuerto", "3306");
  forms::headless::type(f, "TxtDataBase", "contab");
  forms::headless::type(f, "TxtUID", "teskal");
  forms::headless::type(f, "TxtPWD", "s3creta");
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("dblink_editor")));
  expectPicture(shot("dblink_editor"), {500, 240});
  f.close();
  grilla.form->close();
}

}  // namespace
}  // namespace teskal::dblink
