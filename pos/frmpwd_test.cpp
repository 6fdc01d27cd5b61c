/*
 * Drives the login dialog without a screen against a test database, and judges each attempt by the
 * message boxes kept in h.messages, by whether the form is still open and by what the LINKAGE
 * records hold. A refused attempt leaves the form open, and the "N" in LINKAGE-USUARIO is written
 * when the form closes, so the tests close a refused form before they read it. Messages pile up
 * from one attempt to the next, so they are cleared before a further attempt is counted.
 */
#include "pos/frmpwd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/os/installation_settings.h"
#include "pos/pos_test_support.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::closeBox;
using forms::headless::type;

namespace {

class PosLoginTest : public pos::testing::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    // FRMPWD opens this text in its Opened event and parses it again for the user's own
    // connection, so it has to be in place before a test opens the form.
    conexionAdo().texto = loginConnectionText();
  }
  // Makes one whole attempt on a new form and returns that form, so the caller can still ask
  // whether it closed. The button is named in another case than the form's CMD-ACEPTAR, so the
  // lookup has to ignore case.
  std::shared_ptr<pos::FRMPWD> ingresar(const std::string& id, const std::string& clave) {
    auto f = h.open<pos::FRMPWD>();
    type(*f, "TXT-USUARIO", id);
    type(*f, "TXT-CLAVE", clave);
    click(*f, "cmd-Aceptar");
    return f;
  }
};

TEST_F(PosLoginTest, TheLoginChecksTheUserAndPasswordAndCreatesTheFirstAdministrator) {
  // No users at all: the administrator is made with the installation's first
  // password, and then what was typed is checked like any login.
  lockAdmin();
  // CREAR_ADMINISTRADOR reads CLAVE-ADMIN-INICIAL, and this variable supplies it. Without a value
  // the login would stop at "Error al crear usuario admin" and never reach the password check.
  setenv("TESKAL_CLAVE_ADMIN_INICIAL", "Inicial.2024", 1);
  auto vacio = ingresar("admin", "Cualquiera.1");
  // Unset before the first ASSERT, which returns from the test when it fails and would leave the
  // variable set for the tests that follow.
  unsetenv("TESKAL_CLAVE_ADMIN_INICIAL");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text, "Se ha creado el usuario Administrador con el Id. admin");
  EXPECT_EQ(h.messages[0].title, "Teskal - Actualiza Tabla de Datos");
  EXPECT_EQ(h.messages[1].text, "Usuario o contraseña inválidos");
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Contraseña");
  EXPECT_TRUE(vacio->isOpen());
  {
    // With a single row MAX(tipo) is that row's own tipo, so one query shows both that one user
    // was made and that it is an administrator.
    data::Recordset rs(root(), "SELECT COUNT(*) AS n, MAX(tipo) AS tipo FROM usuarios");
    EXPECT_EQ(rs["n"].int64(), 1);
    EXPECT_EQ(rs["tipo"].str(), "A");
  }
  vacio->close();

  const std::string id = uniqueId("cajera");
  createUser(id, "Cajera Uno", "U", 52123456, "", "Clave.2024");
  struct Caso {
    std::string usuario, clave, mensaje;
  };
  // An unknown id, a password in the wrong case and an empty one must all read the same, so the
  // message does not tell whether the id exists.
  const Caso rechazos[] = {{uniqueId("nadie"), "Clave.2024", "Usuario o contraseña inválidos"},
                           {id, "clave.2024", "Usuario o contraseña inválidos"},
                           {id, "", "Usuario o contraseña inválidos"}};
  for (const auto& c : rechazos) {
    SCOPED_TRACE(c.usuario + "/" + c.clave);
    h.messages.clear();
    auto f = ingresar(c.usuario, c.clave);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].text.find("Clave.2024"), std::string::npos);
    EXPECT_TRUE(f->isOpen()) << "the cashier may try again";
    f->close();
    EXPECT_EQ(linkageUsuario().aceptado, "N");
  }

  h.messages.clear();
  auto f = ingresar(id, "Clave.2024");
  // The streamed text is evaluated only when the expectation fails, so messages[0] is not read
  // while the list is empty.
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "S");
  EXPECT_EQ(linkageUsuario().usuario.trimmed(), id);
  EXPECT_EQ(linkageUsuario().nombre.trimmed(), "Cajera Uno");
  EXPECT_EQ(linkageUsuario().tipo, "U");
  // The nit is a field of 14 digits: the 8 digits of 52123456 come back behind six zeros.
  EXPECT_EQ(linkageUsuario().nit.str(), "00000052123456");
  EXPECT_EQ(linkageBd().usuario.trimmed(), id);
}

// The password first: only a cashier who typed its own is told that its
// account may not use this database; without any account the password cannot
// be checked, and that reads as a wrong one, as for an id no user has.
TEST_F(PosLoginTest, AUserWithoutADatabaseAccountIsToldSoOnlyWithItsPassword) {
  const std::string sinBase = uniqueId("psb"), sinCuenta = uniqueId("psc");
  createUser(sinBase, "Sin Base", "U", 0, "", "Clave.Sin1");
  std::vector<std::string> bases;
  {
    // The database names are gathered first and the recordset ends with this block, because the
    // REVOKEs below change the very rows it reads.
    data::Recordset rs(root(), "SELECT Db FROM mysql.db WHERE User = ?", {sinBase});
    for (; !rs.eof(); rs.moveNext()) bases.push_back(rs[0].str());
  }
  // A database name is an identifier and cannot be a bound parameter, so it is joined into the
  // statement between backticks; the user is bound.
  for (const auto& b : bases) root().execute("REVOKE ALL ON `" + b + "`.* FROM ?@'%'", {sinBase});
  createUser(sinCuenta, "Sin Cuenta", "U", 0, "", "Clave.Sin1", false);
  const std::string kNoExiste = "No Existe Usuario en BD - Contacte al administrador del sistema";
  const std::string kInvalidos = "Usuario o contraseña inválidos";
  // In the first case the password opens the account and the login then stops because the server
  // answered that the account has no use of this database. The other three fail earlier, at the
  // password, and so get the common refusal.
  const struct {
    std::string usuario, clave, mensaje;
  } casos[] = {
      {sinBase, "Clave.Sin1", kNoExiste},
      {sinBase, "Otra.Clave", kInvalidos},
      {sinCuenta, "Clave.Sin1", kInvalidos},
      {sinCuenta, "Otra.Clave", kInvalidos},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.usuario + " / " + c.clave);
    h.messages.clear();
    auto f = ingresar(c.usuario, c.clave);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_TRUE(f->isOpen());
    f->close();
    EXPECT_EQ(linkageUsuario().aceptado, "N");
  }
}

// A failure the server reports ends the login refused, under the first 20
// characters of the statement prepared.
TEST_F(PosLoginTest, AFailureTheServerReportsEndsTheLogin) {
  const std::string id = uniqueId("cajera");
  createUser(id, "Cajera", "U", 0, "", "Clave.2024");
  root().execute("DROP PROCEDURE SP_INGRESO_USUARIO");
  auto f = ingresar(id, "Clave.2024");
  // The migration puts the dropped procedure back before anything is asserted, so a failed ASSERT
  // cannot leave the database without it.
  schema::Target t;
  t.socket = teskal::testing::TestDatabase::socket();
  t.user = teskal::testing::TestDatabase::user();
  t.database = db().name();
  schema::migrate(t, std::getenv("TESKAL_DB_ROOT"));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // "CALL SP_INGRESO_USUARIO(?)" cut to 20 characters is "CALL SP_INGRESO_USUA". Finding the text
  // at position 0 compares only the beginning, as the error number and the server's words come
  // after it.
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método CALL SP_INGRESO_USUA-  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "N");
}

TEST_F(PosLoginTest, TheExitButtonRefuses) {
  createUser(uniqueId("cajera"), "Cajera", "A", 0, "", "Clave.2024");
  auto f = h.open<pos::FRMPWD>();
  EXPECT_EQ(f->caption(), "Teskal - Autenticación");
  // The main program's plan: its fixed texts, with the labels in capitals.
  const std::pair<const char*, const char*> textos[] = {{"LBL-PRODUCTO", "Teskal"},
                                                        {"LBL-ERP", "ERP"},
                                                        {"LBL-SOFTWARE", "Software Contable y"},
                                                        {"LBL-ADMINISTRATIVO", "Administrativo"},
                                                        {"LBL-NIIF", "NIIF"},
                                                        {"LBL-FE", "FACTURACIÓN ELECTRÓNICA"},
                                                        {"LBL-AUTENTICACION", "Autenticación"},
                                                        {"LBL-USUARIO", "USUARIO"},
                                                        {"LBL-CLAVE", "CONTRASEÑA"}};
  for (const auto& [nombre, texto] : textos) EXPECT_EQ(f->label(nombre).caption(), texto);
  for (const char* boton : {"CMD-ACEPTAR", "CMD-SALIR"}) {
    // The pointer cast gives null for a control that is missing or of another class, and the
    // ASSERT stops the test before the next line dereferences it.
    ASSERT_NE(dynamic_cast<forms::PictureButton*>(f->find(boton)), nullptr) << boton;
    EXPECT_FALSE(dynamic_cast<forms::PictureButton*>(f->find(boton))->overCaption().empty());
  }
  // The form handles no keys of its own: Escape does not leave it.
  forms::headless::press(*f, forms::vk::kEscape);
  EXPECT_TRUE(f->isOpen());
  type(*f, "TXT-USUARIO", uniqueId("cajera"));
  type(*f, "TXT-CLAVE", "Clave.2024");
  // CMD-SALIR only closes the form: the typed user and password are not checked, so no message
  // appears and the answer stays "N".
  click(*f, "cmd-salir");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "N");
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace

// The cashier's first password, which the installation wrote in its settings
// file, is replaced at the first login, asked twice, before the sale screen;
// then it leaves the file. Leaving the change refuses the login and keeps it.
TEST_F(PosLoginTest, TheCashiersInitialPasswordIsReplacedAndLeavesTheSettingsFile) {
  const auto conf = folder() / "teskal.conf";
  // The comment line and the second setting are there to show, at the end, that only the replaced
  // password's line is taken out. The unnamed stream closes with this statement, so the file is
  // complete before its permissions change.
  std::ofstream(conf) << "# instalación\nCLAVE-CAJERO-INICIAL=Inicial.Caja7\nCLAVE-SECRETOS=abc\n";
  std::filesystem::permissions(
      conf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string id = uniqueId("cajero");
  createUser(id, "Cajero Caja Principal", "U", 0, "", "Inicial.Caja7");

  // The change dialog is opened from inside the click on the login's accept button, so its script
  // must be registered before that click.
  h.script("FRMCLAVEINICIAL", [](forms::Form& c) {
    EXPECT_EQ(c.caption(), "TeskalPOS - Cambio de la Contraseña Inicial");
    EXPECT_FALSE(c.text("TXT-PWD1").enabled());
    // Not confirmed, blank, the initial one again: each refused; then left.
    const std::pair<const char*, const char*> intentos[] = {
        {"Una.Clave1", "Otra.Clave1"}, {"", ""}, {"Inicial.Caja7", "Inicial.Caja7"}};
    for (const auto& [nueva, repetida] : intentos) {
      type(c, "TXT-PWD2", nueva);
      type(c, "TXT-PWD3", repetida);
      click(c, "CMD-ACEPTAR");
    }
    // Closing the box leaves cambiada() false, so CAMBIAR_CLAVE_INICIAL ends the check and the
    // login form stays open.
    closeBox(c);
  });
  auto f = ingresar(id, "Inicial.Caja7");
  EXPECT_TRUE(f->isOpen()) << "the login is refused";
  // One notice from the login itself, then one refusal for each of the three attempts, in the
  // order they were typed.
  ASSERT_EQ(h.messages.size(), 4u);
  EXPECT_EQ(h.messages[0].text,
            "La contraseña es la inicial de la instalación: debe cambiarla antes de continuar");
  EXPECT_EQ(h.messages[1].text, "Contraseña nueva no confirmada");
  EXPECT_EQ(h.messages[2].text, "La contraseña nueva no puede quedar en blanco");
  EXPECT_EQ(h.messages[3].text, "La contraseña nueva debe ser distinta de la inicial");
  EXPECT_EQ(os::installationSetting("CLAVE-CAJERO-INICIAL"), "Inicial.Caja7");

  h.script("FRMCLAVEINICIAL", [](forms::Form& c) {
    type(c, "TXT-PWD2", "Propia.Caja9");
    type(c, "TXT-PWD3", "Propia.Caja9");
    click(c, "CMD-ACEPTAR");
  });
  h.messages.clear();
  // The refused form is used again: the user id is still in its box, and only the password is
  // typed anew.
  type(*f, "TXT-CLAVE", "Inicial.Caja7");
  click(*f, "cmd-Aceptar");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "S");
  // The notice that the password must be changed comes first again, and the dialog's success
  // message second.
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "La contraseña se ha cambiado con éxito");
  std::ifstream in(conf);
  const std::string queda((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(queda, "# instalación\nCLAVE-SECRETOS=abc\n");
  // The sale goes on under the account's new password.
  EXPECT_TRUE(canConnect(id, linkageBd().clave.trimmed()));

  // The first password no longer opens anything; the new one opens without asking.
  h.messages.clear();
  // This attempt fails at the password check, before the typed text is compared with the initial
  // passwords, so there is one message and no change dialog.
  auto otra = ingresar(id, "Inicial.Caja7");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Usuario o contraseña inválidos");
  otra->close();
  h.messages.clear();
  auto propia = ingresar(id, "Propia.Caja9");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(linkageUsuario().aceptado, "S");
}
