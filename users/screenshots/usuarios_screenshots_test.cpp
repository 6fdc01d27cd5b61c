// The user list, the user form with a salesman's rights marked, the copy of
// rights and the process passwords, as a person sees them, and a cashier
// saved in the user form: drawn by the Qt renderer offscreen and saved under
// build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"
#include "users/frmclaveproceso.h"
#include "users/frmcopuser.h"
#include "users/frmmanusr.h"
#include "users/frmmanusr2.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Fills the emptied tables with a small fixed set of rows, signs the session globals in as
// administrator of company 1 and fixes the day, so that the forms open on known contents. foto
// takes one form from its parameters in variablesAEnviar through showing, preparing, drawing and
// comparing to closing, and the first test sends four forms through it. The second test drives
// FRMMANUSR2 step by step, since it also saves and answers the message, and then reads the saved
// rights from the table. Each test creates its QtBackend before showing a form, because the form's
// window is asked of it.
class UserScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // Qt needs its application object before any widget is made.
    qt::application();
    // The accounts inserted below are of this same year, 2026.
    forms::fixToday({2026, 3, 18});
    data::Connection root(connectionText());
    // Rights and alerts go before usuarios, so at no point is there a right whose user is gone.
    for (const char* t :
         {"usu_permisos", "usu_alertas", "usuarios", "mae_comprobantes", "mae_bodegas", "mae_puc"})
      root.execute(std::string("DELETE FROM ") + t);
    root.execute(
        "INSERT INTO usuarios (id, nombre, tipo, nit, suc) VALUES "
        "('admin', 'ADMINISTRADOR DEL SISTEMA', 'A', 1, ''), "
        "('carlos', 'CARLOS ANDRÉS VENDEDOR', 'U', 80111222, '00001'), "
        "('lucia', 'LUCÍA FERNÁNDEZ CAJERA', 'U', 52333444, ''), "
        "('mario', 'MARIO GÓMEZ BODEGA', 'U', 79555666, '')");
    // Each of the four users has an 'emp' row, the access to company 1. Only carlos has more, and
    // never the whole choice: FV out of four vouchers, store 1 out of two, account 110505 out of
    // three. His form thus has both marked and unmarked lines to draw.
    root.execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_com) VALUES "
        "(1, 'admin', 'emp', '', ''), (1, 'carlos', 'emp', '', ''), (1, 'lucia', 'emp', '', ''), "
        "(1, 'mario', 'emp', '', ''), (1, 'carlos', 'op', '1', ''), (1, 'carlos', 'op', '5', ''), "
        "(1, 'carlos', 'op', 'R', ''), (1, 'carlos', 'com', '', 'FV'), "
        "(1, 'carlos', 'bod', '', '1'), (1, 'carlos', 'pcb', '', '110505')");
    root.execute("INSERT INTO usu_alertas VALUES (1, 'carlos', 'AVISOS')");
    root.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom) VALUES "
        "(1, 'CG', 'COMPROBANTE DE GASTOS'), (1, 'FV', 'FACTURA ELECTRÓNICA DE VENTA'), "
        "(1, 'RC', 'RECIBO DE CAJA'), (1, 'EA', 'ENTRADA DE ALMACÉN')");
    root.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL'), "
        "(1, 2, 'PUNTO DE VENTA NORTE')");
    root.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_tipo_caja, "
        "puc_tipo_banco, puc_tipo_bancorec) VALUES "
        "(1, 2026, '110505', 'CAJA GENERAL', 'Aux', 1, 0, 0), "
        "(1, 2026, '111005', 'BANCO ANDINO', 'Aux', 0, 1, 1), "
        "(1, 2026, '130505', 'CLIENTES NACIONALES', 'Aux', 0, 0, 0)");
    // These records are shared by the whole process. Clearing each one before filling it keeps
    // fields not set here from carrying over from an earlier test.
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA S.A.S.";
    linkageUsuario().clear();
    linkageUsuario().usuario = "admin";
    linkageUsuario().tipo = "A";
  }
  void TearDown() override {
    // gtest calls TearDown even when an ASSERT has ended the test early, so the day set in SetUp
    // is replaced in that case too.
    forms::fixToday({});
    DatabaseTest::TearDown();
  }

  // ancho and alto are the size expected of the picture. antes, if given, prepares the form once
  // its window is exposed; as a plain function pointer it takes only lambdas without captures. A
  // failed ASSERT in here leaves foto alone, and the calling test goes on to its next form.
  template <class F>
  void foto(qt::QtBackend& backend, const char* modo, const char* id, const char* nombre, int ancho,
            int alto, void (*antes)(forms::Form&) = nullptr) {
    // The form gets its parameters through this shared record, so it is filled before mostrar;
    // clearing it drops what the previous call sent.
    variablesAEnviar().clear();
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = id;
    variablesAEnviar().ano = 2;
    auto f = teskal::testing::mostrar<F>("USERDESK");
    qt::FormWindow* ventana = backend.windowOf(*f);
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
    if (antes) antes(*f);
    // Lets the event loop paint what antes changed; without it the picture could show the earlier
    // state.
    QTest::qWait(150);
    // The file is written before expectPicture gets the same path. Both checks are EXPECTs, so the
    // form is still closed when one fails.
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {ancho, alto});
    f->close();
  }
};

TEST_F(UserScreens, TheUserListTheUserFormAndTheCopyOfRights) {
  qt::QtBackend backend;
  // Indexes start at 0, so with one line for each user in order of id (admin, carlos, lucia,
  // mario) the chosen one is carlos.
  foto<users::FRMMANUSR>(backend, "", "", "usuarios_lista", 700, 520,
                         [](forms::Form& f) { forms::headless::chooseIndex(f, "LST-MAE", 1); });
  foto<users::FRMMANUSR2>(backend, "E", "carlos", "usuarios_ficha", 1000, 640);
  foto<users::FRMCOPUSER>(backend, "U", "carlos", "usuarios_copia", 640, 470,
                          [](forms::Form& f) { forms::headless::mark(f, "LstUsuarios", 0, true); });
  foto<users::FRMCLAVEPROCESO>(backend, "", "", "usuarios_claves_procesos", 420, 170,
                               [](forms::Form& f) {
                                 // Nothing is saved here: the fields are filled for the picture
                                 // and the form is then closed.
                                 forms::headless::choose(f, "CboProceso", "Sentencias SQL");
                                 forms::headless::type(f, "TxtClave1", "Demo.Sql#26");
                                 forms::headless::type(f, "TxtClave2", "Demo.Sql#26");
                               });
}

// The cashier opened in the window, an option ticked off and one on, her
// first password given, and saved: the register's copy command's rights,
// which no list shows, stay.
TEST_F(UserScreens, ACashierSavedInTheWindowKeepsTheCopyCommandsRights) {
  // Declared before cuenta and therefore destroyed after it, so the connection is still open when
  // the account is dropped.
  data::Connection root(connectionText());
  // The save makes her account, the server's: dropped again whatever happens.
  struct Cuenta {
    data::Connection& root;
    // Runs on an early return from an ASSERT as well; IF EXISTS covers a test that ended before
    // the save made the account.
    ~Cuenta() { root.execute("DROP USER IF EXISTS 'lucia'@'%'"); }
  } cuenta{root};
  // One right for each outcome: P is left alone, 5 is ticked off below, and the two cp rows have
  // no line in the form.
  root.execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
      "(1, 'lucia', 'op', 'P', '', ''), (1, 'lucia', 'op', '5', '', ''), "
      "(1, 'lucia', 'op', 'cp', '1', 'POS'), (1, 'lucia', 'op', 'cp', '2', 'POS')");
  qt::QtBackend backend;
  std::vector<std::string> mensajes;
  // Has to be in place before MNU-SALVAR is clicked, because the save shows a message box that
  // somebody must accept.
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    // The window in front may be the form itself, which is left alone.
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    box->accept();
  });

  variablesAEnviar().clear();
  variablesAEnviar().modo = "E";
  variablesAEnviar().codigo = "lucia";
  variablesAEnviar().ano = 3;
  auto f = teskal::testing::mostrar<users::FRMMANUSR2>("USERDESK");
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  const auto& opciones = f->list("LstOpciones");
  // Gives the index of the line that starts with the code and a space, or -1. The space keeps "C"
  // from matching a line that starts with "C1".
  auto linea = [&](const std::string& codigo) {
    for (int i = 0; i < opciones.listCount(); ++i)
      if (opciones.list(i).rfind(codigo + " ", 0) == 0) return i;
    return -1;
  };
  // Both lines must exist before they are marked, since -1 is no index.
  ASSERT_GE(linea("5"), 0);
  ASSERT_GE(linea("C"), 0);
  forms::headless::mark(*f, "LstOpciones", linea("5"), false);
  forms::headless::mark(*f, "LstOpciones", linea("C"), true);
  forms::headless::type(*f, "TXT-PWD", "Caja.Norte#26");
  QTest::qWait(150);
  // Taken before the save, which closes the form.
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("usuarios_cajera")));
  expectPicture(shot("usuarios_cajera"), {1000, 640});
  forms::headless::click(*f, "MNU-SALVAR");
  QTest::qWait(300);

  // Comparing the whole list also catches a second message or an error shown in place of this one.
  EXPECT_EQ(mensajes, (std::vector<std::string>{"El registro se ha guardado con éxito"}));
  EXPECT_FALSE(f->isOpen());
  // A set, because the query gives its rows in no stated order.
  std::set<std::tuple<std::string, std::string, std::string>> op;
  data::Recordset rs(root,
                     "SELECT op_id_1, op_id_2, op_com FROM usu_permisos "
                     "WHERE empresa = 1 AND id = 'lucia' AND op_tipo = 'op'");
  for (; !rs.eof(); rs.moveNext()) op.insert({rs[0].str(), rs[1].str(), rs[2].str()});
  // From P, 5, cp 1 and cp 2, the save takes 5 away and adds C.
  EXPECT_EQ(op, (std::set<std::tuple<std::string, std::string, std::string>>{
                    {"P", "", ""}, {"C", "", ""}, {"cp", "1", "POS"}, {"cp", "2", "POS"}}));
}

}  // namespace
