/*
 * Drives the login form headless against a test database and checks what an attempt leaves behind:
 * messages, linkage records, the rows of usuarios and the server's accounts. The fixture puts the
 * login account in the shared connection text before a test opens a form, because the form
 * connects as it opens. Tests type, click and then read h.messages by index, so those that go on
 * after an attempt clear the messages and LINKAGE-USUARIO to tell the new result from the old one.
 * Set-up and checks beyond the login account's rights go through root(). What a test breaks on the
 * server is put back before its assertions or in TearDown.
 */
#include "erp/menu/frmpwd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "erp/erp_forms.h"
#include "erp/menu/frmcambioclave.h"
#include "platform/data/schema.h"
#include "platform/os/installation_settings.h"
#include "tests/support/session_test.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::closeBox;
using forms::headless::type;

namespace {

// Two ways to try a login: login() opens a new form for each call, while attempt() works on a form
// already open. Tests about what survives a refusal, such as the lock count or the form staying
// open, need attempt().
class LoginTest : public teskal::testing::SessionTest {
 protected:
  // The forms are registered before a test body runs, so that FRMCAMBIOCLAVE, which the scripts
  // address by name, is known when the login asks for it.
  LoginTest() { erp::registerErpForms(); }
  // The login works on the login account, as the settings file gives it.
  void SetUp() override {
    // The base set-up goes first and the login account's text is assigned after it, so this text
    // is the one a form finds when it opens.
    SessionTest::SetUp();
    conexionAdo().texto = loginConnectionText();
  }

  // The form comes back even when the login closed it, so a test can ask isOpen() or read its
  // controls. The click runs the whole check, the password change included, before it returns:
  // scripts must be in place before this call and messages can be read right after it.
  std::shared_ptr<FRMPWD> login(const std::string& usuario, const std::string& clave) {
    auto f = h.open<FRMPWD>();
    type(*f, "TXT-USUARIO", usuario);
    type(*f, "TXT-CLAVE", clave);
    click(*f, "cmd-Aceptar");
    return f;
  }
  // The first login's change of the installation's password, to `nueva`.
  void nuevaInicial(const std::string& nueva) {
    // The script runs later, when the login opens the change form, so `nueva` is captured by copy;
    // callers pass literals, whose temporary string is gone by then. TXT-PWD1 is not typed, as the
    // change of the initial password keeps it disabled.
    h.script("FRMCAMBIOCLAVE", [nueva](forms::Form& c) {
      type(c, "TXT-PWD2", nueva);
      type(c, "TXT-PWD3", nueva);
      click(c, "CMD-ACEPTAR");
    });
  }
  // Types over what the fields held from the attempt before, so consecutive calls act as one
  // person trying again at the same window.
  void attempt(FRMPWD& f, const std::string& usuario, const std::string& clave) {
    type(f, "TXT-USUARIO", usuario);
    type(f, "TXT-CLAVE", clave);
    click(f, "cmd-Aceptar");
  }
  // Reads the first column of the first row, so the statement must return one, as COUNT(*) does
  // even over an empty table. It goes through root() because the login account may not read these
  // tables.
  long long count(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs[0].int64();
  }
  // Runs the schema migration over the test's database again, to bring back a procedure that a
  // test replaced with a failing one.
  void remigrate() {
    schema::Target t;
    t.socket = teskal::testing::TestDatabase::socket();
    t.database = db().name();
    schema::migrate(t, std::getenv("TESKAL_DB_ROOT"));
  }
  // The session rights and the users' procedure, replaced or dropped by some tests.
  void TearDown() override {
    // The routines are put back first, while the base fixture is still up.
    restoreRoutines({"sp_derechos_sesion", "sp_mantener_usuario"});
    SessionTest::TearDown();
  }
};

// The whole first login: the administrator is created, the initial password is recognised and
// replaced, and only then is the login accepted. The three messages come in that order.
TEST_F(LoginTest, FirstLoginCreatesTheAdministratorAndLogsIn) {
  // Server accounts belong to the whole server and not to the test's database, so the tests that
  // make the "admin" account begin with lockAdmin(). They also count on usuarios being empty, the
  // condition for creating the administrator.
  lockAdmin();
  // The environment gives the setting CLAVE-ADMIN-INICIAL under a name with underscores; other
  // tests give it in teskal.conf.
  setenv("TESKAL_CLAVE_ADMIN_INICIAL", "Inicial.2024", 1);
  nuevaInicial("Nueva.Admin1");

  auto f = login("admin", "Inicial.2024");

  ASSERT_EQ(h.messages.size(), 3u);
  EXPECT_EQ(h.messages[0].text, "Se ha creado el usuario Administrador con el Id. admin");
  EXPECT_EQ(h.messages[0].title, "Teskal - Actualiza Tabla de Datos");
  EXPECT_EQ(h.messages[0].style, 64);
  // The notice of the new administrator names the id but must not show its password.
  EXPECT_EQ(h.messages[0].text.find("Inicial.2024"), std::string::npos);
  EXPECT_EQ(h.messages[1].text,
            "La contraseña es la inicial de la instalación: debe cambiarla antes de continuar");
  EXPECT_EQ(h.messages[2].text, "La contraseña se ha cambiado con éxito");
  EXPECT_FALSE(f->isOpen());
  // The expected record is built by position, counting from 1: the answer at 1, the id at 2 to 21,
  // the name at 22 to 71, the type at 72 and the nit at 73 to 86, which makes 1+20+50+1+14 = 86
  // characters. Comparing the whole string also catches a stray character in the padding.
  records::Text<86> esperado;
  esperado.setSub(1, 1, "S");
  esperado.setSub(2, 20, "admin");
  esperado.setSub(22, 50, "Administrador");
  esperado.setSub(72, 1, "A");
  esperado.setSub(73, 14, "00000000000000");
  EXPECT_EQ(linkageUsuario().str(), esperado.str());

  data::Recordset rs(root(), "SELECT nombre, clave, tipo FROM usuarios WHERE id = 'admin'");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["nombre"].str(), "Administrador");
  EXPECT_EQ(rs["tipo"].str(), "A");
  // The row's hash must already be that of the replacement: the initial password no longer
  // verifies against it.
  EXPECT_FALSE(common::verifyPassword(rs["clave"].str(), "Inicial.2024"));
  EXPECT_TRUE(common::verifyPassword(rs["clave"].str(), "Nueva.Admin1"));
  // The account's password is derived from the new one, never either typed one.
  const std::string cuenta =
      common::sessionPassword("Nueva.Admin1", common::hashSalt(rs["clave"].str()));
  EXPECT_EQ(linkageBd().clave.trimmed(), cuenta);
  EXPECT_TRUE(canConnect("admin", cuenta));
  EXPECT_FALSE(canConnect("admin", "Inicial.2024"));
  EXPECT_FALSE(canConnect("admin", "Nueva.Admin1"));

  // The next login finds the row and creates nothing.
  h.messages.clear();
  // Cleared so that the "S" checked below can only come from the second login.
  linkageUsuario().clear();
  auto again = login("admin", "Nueva.Admin1");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(linkageUsuario().aceptado, "S");
  EXPECT_EQ(count("SELECT COUNT(*) FROM usuarios"), 1);
}

// The installation's first password is replaced at the first login, asked
// twice with the rules of every change, and then leaves the settings file;
// leaving the change refuses the login and keeps it.
TEST_F(LoginTest, TheInitialPasswordIsReplacedAndLeavesTheSettingsFile) {
  lockAdmin();
  const auto conf = folder() / "teskal.conf";
  // The file gets a comment line and a second setting besides the password, to show that removing
  // one line leaves the others alone. The temporary stream closes at the end of the statement, so
  // the content is on disk before the login reads it.
  std::ofstream(conf) << "# instalación\nCLAVE-ADMIN-INICIAL=Desde.Archivo\nCLAVE-SECRETOS=abc\n";
  // Owner-only permissions are set here so that the end of the test can check that rewriting the
  // file kept them.
  std::filesystem::permissions(
      conf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The script makes two refused tries in the same change form and then closes it without a
  // change, which the login must take as a refusal.
  h.script("FRMCAMBIOCLAVE", [](forms::Form& c) {
    EXPECT_EQ(c.caption(), "Teskal - Cambio de la Contraseña Inicial");
    EXPECT_FALSE(c.text("TXT-PWD1").enabled());
    // Not confirmed, then blank: refused as every change is; then left.
    type(c, "TXT-PWD2", "Una.Clave1");
    type(c, "TXT-PWD3", "Otra.Clave1");
    click(c, "CMD-ACEPTAR");
    type(c, "TXT-PWD2", "");
    type(c, "TXT-PWD3", "");
    click(c, "CMD-ACEPTAR");
    closeBox(c);
  });
  auto f = login("admin", "Desde.Archivo");
  EXPECT_TRUE(f->isOpen());
  // Messages 0 and 1 are the creation of the administrator and the demand for a change, so the two
  // refusals of the change form are at 2 and 3.
  ASSERT_EQ(h.messages.size(), 4u);
  EXPECT_EQ(h.messages[2].text, "Contraseña nueva no confirmada");
  EXPECT_EQ(h.messages[3].text, "La contraseña nueva no puede quedar en blanco");
  EXPECT_EQ(os::installationSetting("CLAVE-ADMIN-INICIAL"), "Desde.Archivo");

  // The setting is still in the file, so the same typed password is recognised as the initial one
  // again and the change is asked for once more, this time completed.
  nuevaInicial("Propia.Clave9");
  h.messages.clear();
  attempt(*f, "admin", "Desde.Archivo");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "S");
  std::ifstream in(conf);
  // The whole file is read and compared exactly: only the password's line may be gone, with the
  // comment and the other setting unchanged and in their order.
  const std::string queda((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(queda, "# instalación\nCLAVE-SECRETOS=abc\n");
  EXPECT_EQ(std::filesystem::status(conf).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // The first password no longer opens anything.
  h.messages.clear();
  linkageUsuario().clear();
  auto again = login("admin", "Desde.Archivo");
  EXPECT_TRUE(again->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Usuario o contraseña inválidos");
}

// A user whose account was made before passwords were derived signs in with
// the typed password once: its account moves to the derived one there.
TEST_F(LoginTest, AnAccountOfBeforeMovesToTheDerivedPasswordAtItsLogin) {
  const std::string id = uniqueId("vieja");
  createUser(id, "Cuenta Vieja", "U", 0, "", "Clave.Vieja1");
  // createUser() gives the account the typed password itself, which is the state this test starts
  // from. It is asserted here so that the refusal of that password after the login proves a move.
  ASSERT_TRUE(canConnect(id, "Clave.Vieja1"));

  login(id, "Clave.Vieja1");
  ASSERT_EQ(linkageUsuario().aceptado, "S");
  EXPECT_TRUE(h.messages.empty());
  std::string hash;
  {
    data::Recordset rs(root(), "SELECT clave FROM usuarios WHERE id = ?", {id});
    hash = rs[0].str();
  }
  // The salt is part of the stored hash, so the account's expected password can be worked out
  // again from the row and the typed password.
  const std::string cuenta = common::sessionPassword("Clave.Vieja1", common::hashSalt(hash));
  EXPECT_EQ(linkageBd().clave.trimmed(), cuenta);
  EXPECT_FALSE(canConnect(id, "Clave.Vieja1"));
  EXPECT_TRUE(canConnect(id, cuenta));

  // The second login uses the same typed password although the account no longer accepts it
  // directly: it has to get in with the derived one.
  linkageUsuario().clear();
  login(id, "Clave.Vieja1");
  EXPECT_EQ(linkageUsuario().aceptado, "S");
  EXPECT_TRUE(h.messages.empty());
}

// Wrong passwords in a row: each refused as an unknown id is, the fifth
// locks the user for 15 minutes (the right password is then refused too, and
// only it is told of the lock); a good login before that starts the count
// again.
TEST_F(LoginTest, FiveWrongPasswordsInARowLockTheUser) {
  const std::string id = uniqueId("rosa");
  createUser(id, "Rosa", "U", 0, "", "Clave.Rosa1");
  const std::string bloqueado =
      "El usuario está bloqueado por 5 contraseñas inválidas seguidas. Intente de nuevo en 15 "
      "minutos o solicite al administrador del sistema que lo desbloquee";
  auto f = h.open<FRMPWD>();
  // Two failures and then a good login must bring clave_fallos back to 0. Otherwise the next
  // form's third wrong password would already be the fifth.
  for (int i = 0; i < 2; ++i) attempt(*f, id, "mala");
  attempt(*f, id, "Clave.Rosa1");
  ASSERT_EQ(linkageUsuario().aceptado, "S");
  EXPECT_EQ(count("SELECT clave_fallos FROM usuarios WHERE id = '" + id + "'"), 0);

  h.messages.clear();
  linkageUsuario().clear();
  auto g = h.open<FRMPWD>();
  // The twelve messages by index: 0 to 4 are the wrong passwords that lead to the lock, 5 is a
  // wrong one while locked, 6 is the right one while locked, and 7 to 11 are five tries with an id
  // that does not exist. Only 6 mentions the lock; the rest read the same, so neither a wrong
  // password nor an unknown id reveals a locked user.
  for (int i = 0; i < 5; ++i) attempt(*g, id, "mala");
  attempt(*g, id, "mala");
  attempt(*g, id, "Clave.Rosa1");
  for (int i = 0; i < 5; ++i) attempt(*g, id + "x", "mala");
  ASSERT_EQ(h.messages.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    if (i == 6) continue;
    EXPECT_EQ(h.messages[i].text, "Usuario o contraseña inválidos") << i;
  }
  EXPECT_EQ(h.messages[6].text, bloqueado);
  EXPECT_EQ(h.messages[6].title, "Teskal - Valida Contraseña");
  EXPECT_TRUE(g->isOpen());
  EXPECT_NE(linkageUsuario().aceptado, "S");

  // Unlocked by an administrator (the user form's button calls this).
  root().execute("CALL SP_DESBLOQUEAR_USUARIO(?)", {id});
  h.messages.clear();
  // The form that saw the lock is used again: the state of the lock is asked of the database at
  // each attempt and not kept in the form.
  attempt(*g, id, "Clave.Rosa1");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(linkageUsuario().aceptado, "S");
}

// The initial password comes from the file alone; this test sets no environment variable.
TEST_F(LoginTest, FirstLoginTakesTheInitialPasswordFromTheSettingFile) {
  lockAdmin();
  nuevaInicial("Nueva.Admin1");
  std::ofstream(folder() / "teskal.conf") << "# instalación\nCLAVE-ADMIN-INICIAL=Desde.Archivo\n";

  auto f = login("admin", "Desde.Archivo");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "S");
}

// An empty usuarios gets its administrator whoever is logging in. The check then goes on with the
// typed id "pedro", which does not exist, so the creation notice is followed by the ordinary
// refusal. No change form is scripted because the login never gets that far.
TEST_F(LoginTest, FirstLoginWithAnotherUserCreatesTheAdministratorThenRefuses) {
  lockAdmin();
  setenv("TESKAL_CLAVE_ADMIN_INICIAL", "Inicial.2024", 1);

  auto f = login("pedro", "Inicial.2024");

  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].style, 64);
  EXPECT_EQ(h.messages[1].text, "Usuario o contraseña inválidos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(count("SELECT COUNT(*) FROM usuarios WHERE id = 'admin'"), 1);
}

// With no initial password configured there is nothing to create the administrator with, so
// neither the row nor the server account may appear, and the form stays open.
TEST_F(LoginTest, FirstLoginWithoutAnInitialPasswordCreatesNothing) {
  lockAdmin();

  auto f = login("admin", "cualquiera");

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Error al crear usuario admin");
  EXPECT_EQ(h.messages[0].title, "Teskal - Actualiza Tabla de Datos");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(count("SELECT COUNT(*) FROM usuarios"), 0);
  // mysql.global_priv is where MariaDB keeps its accounts, for the whole server.
  EXPECT_EQ(count("SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'admin'"), 0);
  // Closing the form is what writes the "N".
  closeBox(*f);
  EXPECT_EQ(linkageUsuario().aceptado, "N");
}

// The row is inserted before the account is made, so a failed account has to take the row out
// again. A row left behind would make usuarios no longer empty, and later logins would not try to
// create the administrator again. The text ending in "en BD" tells this failure from that of the
// row.
TEST_F(LoginTest, AFailedAccountUndoesTheAdministratorRow) {
  lockAdmin();
  // An account "admin" on another host is one the system may not manage.
  root().execute("CREATE USER 'admin'@'localhost' IDENTIFIED BY 'otra'");
  setenv("TESKAL_CLAVE_ADMIN_INICIAL", "Inicial.2024", 1);

  auto f = login("admin", "Inicial.2024");
  // Dropped before the first ASSERT, which would leave the test on failure and keep the account on
  // the server.
  root().execute("DROP USER 'admin'@'localhost'");

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Error al crear usuario admin en BD");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(count("SELECT COUNT(*) FROM usuarios"), 0);
}

TEST_F(LoginTest, AnAdministratorRowThatCannotBeSavedIsToldAsTheRowsFailure) {
  lockAdmin();
  setenv("TESKAL_CLAVE_ADMIN_INICIAL", "Inicial.2024", 1);
  // The trigger makes any INSERT into usuarios fail with SQLSTATE 45000, the state for errors
  // raised by user code. The row step fails first, so no account may have been made either.
  root().execute(
      "CREATE TRIGGER usuarios_sin_altas BEFORE INSERT ON usuarios FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin altas'");

  auto f = login("admin", "Inicial.2024");
  root().execute("DROP TRIGGER usuarios_sin_altas");

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Error al crear usuario admin");
  EXPECT_EQ(h.messages[0].title, "Teskal - Actualiza Tabla de Datos");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(count("SELECT COUNT(*) FROM usuarios"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'admin'"), 0);
}

// Both the account step and the removal of the row fail. Unlike the failures that are undone,
// which keep the form open for another try, this one is reported as a database error, closes the
// form and leaves "N".
TEST_F(LoginTest, AFailedUndoOfTheAdministratorRowIsReported) {
  lockAdmin();
  setenv("TESKAL_CLAVE_ADMIN_INICIAL", "Inicial.2024", 1);
  // The account step fails, and so does taking the row out again.
  root().execute(
      "CREATE OR REPLACE PROCEDURE SP_DERECHOS_CUENTA(p VARCHAR(100)) SIGNAL SQLSTATE '45000'");
  root().execute(
      "CREATE TRIGGER usuarios_sin_borrar BEFORE DELETE ON usuarios FOR EACH ROW "
      "SIGNAL SQLSTATE '45000'");

  auto f = login("admin", "Inicial.2024");
  root().execute("DROP TRIGGER usuarios_sin_borrar");
  remigrate();

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // rfind(text, 0) == 0 checks a prefix, because an error number follows it. The statement is
  // shown cut to 20 characters: "CALL SP_CREAR_ADMINI" is the start of the call that creates the
  // administrator.
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método CALL SP_CREAR_ADMINI-  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "N");
}

TEST_F(LoginTest, NoPasswordReachesTheGeneralLog) {
  lockAdmin();
  const std::string pid = std::to_string(getpid());
  // The log belongs to the whole server and can hold statements of other runs, so the process id
  // in the passwords ties a match to this one.
  const std::string inicial = "Inicial.L" + pid, nueva = "Nueva.L" + pid;
  setenv("TESKAL_CLAVE_ADMIN_INICIAL", inicial.c_str(), 1);
  // Turns the server's general log on for a scope. The destructor turns it off even when an ASSERT
  // leaves the test early. The output is set to the table before the log starts, so its entries
  // can be queried.
  struct GeneralLog {
    explicit GeneralLog(data::Connection& c) : c(c) {
      c.execute("SET GLOBAL log_output = 'TABLE'");
      c.execute("SET GLOBAL general_log = 1");
    }
    ~GeneralLog() { c.execute("SET GLOBAL general_log = 0"); }
    data::Connection& c;
  };
  {
    // The log must be off again before the searches below: they carry the passwords as parameters
    // and would otherwise be logged and find themselves.
    GeneralLog on(root());
    // The first administrator, its first password's change, then a login.
    nuevaInicial(nueva);
    login("admin", inicial);
    ASSERT_EQ(linkageUsuario().aceptado, "S");
    ASSERT_EQ(h.messages.back().text, "La contraseña se ha cambiado con éxito");
    linkageUsuario().clear();
    login("admin", nueva);
    ASSERT_EQ(linkageUsuario().aceptado, "S");
  }
  ASSERT_TRUE(canConnect("admin", linkageBd().clave.trimmed()));
  // The log has the statements (so it was on), with no password in them.
  EXPECT_GE(count("SELECT COUNT(*) FROM mysql.general_log WHERE argument LIKE "
                  "'CALL SP_CAMBIAR_CLAVE(''admin''%'"),
            1);
  // INSTR looks for the plain text, with none of the wildcards that LIKE would see in a pattern.
  for (const auto& clave : {inicial, nueva}) {
    data::Recordset rs(
        root(), "SELECT COUNT(*) FROM mysql.general_log WHERE INSTR(argument, ?) > 0", {clave});
    EXPECT_EQ(rs[0].int64(), 0) << clave;
  }
}

TEST_F(LoginTest, FillsTheUserRecordsByPosition) {
  const std::string id = uniqueId("ana");
  createUser(id, "Ana María Pérez", "U", 12345678, "00002", "Clave-Ana1");
  // Values set before the login, to show that filling LINKAGE-DEFAULT-INV writes the branch and
  // the nit but leaves bodega and codigo as they were.
  linkageDefaultInv().bodega = "0007";
  linkageDefaultInv().codigo = "CC001";

  auto f = login(id, "Clave-Ana1");

  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(f->isOpen());
  const auto& u = linkageUsuario();
  EXPECT_EQ(u.sub(1, 1), "S");
  EXPECT_EQ(u.sub(2, 20), records::Text<20>(id).str());
  EXPECT_EQ(u.sub(22, 50), records::Text<50>("Ana María Pérez").str());
  EXPECT_EQ(u.sub(72, 1), "U");
  // The nit is padded with zeros to its 14 digits: 12345678 becomes 00000012345678.
  EXPECT_EQ(u.sub(73, 14), "00000012345678");
  const auto& bd = linkageBd();
  // LINKAGE-BD by position: the database at 1 to 100, the account at 101 to 120 and its password
  // at 121 to 140.
  EXPECT_EQ(bd.sub(1, 100), records::Text<100>(db().name()).str());
  EXPECT_EQ(bd.sub(101, 20), records::Text<20>(id).str());
  // The account's password, derived from the typed one: never that one.
  std::string hash;
  {
    data::Recordset rs(root(), "SELECT clave FROM usuarios WHERE id = ?", {id});
    hash = rs[0].str();
  }
  EXPECT_EQ(bd.sub(121, 20),
            records::Text<20>(common::sessionPassword("Clave-Ana1", common::hashSalt(hash))).str());
  const auto& inv = linkageDefaultInv();
  EXPECT_EQ(inv.sub(1, 4), "0007");
  EXPECT_EQ(inv.sub(5, 5), "00002");
  EXPECT_EQ(inv.sub(10, 5), "CC001");
  EXPECT_EQ(inv.sub(15, 5), "     ");
  EXPECT_EQ(inv.sub(20, 14), "00000012345678");
}

TEST_F(LoginTest, TheIdIsOneUserWhateverItsCase) {
  const std::string id = uniqueId("ana");
  createUser(id, "Ana", "A", 1, "", "Clave-Ana1");
  std::string typed = id;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values
  // other than EOF, and char may be signed.
  for (char& c : typed) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  auto f = login(typed, "Clave-Ana1");

  EXPECT_TRUE(h.messages.empty());
  // The records take the id as it is stored and not as it was typed.
  EXPECT_EQ(linkageUsuario().usuario.trimmed(), id);
  EXPECT_EQ(linkageBd().usuario.trimmed(), id);
}

TEST_F(LoginTest, RefusesWhatDoesNotMatch) {
  const char* kInvalidos = "Usuario o contraseña inválidos";
  const char* kValidaClave = "Teskal - Valida Contraseña";
  const std::string id = uniqueId("luis");
  createUser(id, "Luis", "U", 0, "", "Secreta.Luis");
  // The second user's password is exactly 20 characters long, for the check of the cut at the end
  // of the test.
  createUser(id + "x", "Veinte", "U", 0, "", "12345678901234567890");
  struct Case {
    std::string usuario, clave, message, title, focus;
  } cases[] = {
      // An unknown id and a wrong password are told alike: nobody learns which ids exist.
      {"nadie", "Secreta.Luis", kInvalidos, kValidaClave, "TXT-CLAVE"},
      {" " + id, "Secreta.Luis", kInvalidos, kValidaClave, "TXT-CLAVE"},
      {"", "", kInvalidos, kValidaClave, "TXT-CLAVE"},
      {id, "Otra", kInvalidos, kValidaClave, "TXT-CLAVE"},
      {id, "SECRETA.LUIS", kInvalidos, kValidaClave, "TXT-CLAVE"},
      {id, "Secreta.Luis.", kInvalidos, kValidaClave, "TXT-CLAVE"},
      {id, "", kInvalidos, kValidaClave, "TXT-CLAVE"},
  };
  auto f = h.open<FRMPWD>();
  // Refused attempts follow one another; the form stays open after each.
  for (const auto& c : cases) {
    SCOPED_TRACE("usuario '" + c.usuario + "', clave '" + c.clave + "'");
    h.messages.clear();
    attempt(*f, c.usuario, c.clave);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.message);
    EXPECT_EQ(h.messages[0].title, c.title);
    EXPECT_EQ(h.messages[0].style, 16);
    ASSERT_NE(f->focused(), nullptr);
    EXPECT_EQ(f->focused()->name(), c.focus);
    EXPECT_TRUE(f->isOpen());
    // Characters 101 to 140 hold the account and its password, so a refusal must leave both blank.
    EXPECT_TRUE(linkageBd().sub(101, 40).find_first_not_of(' ') == std::string::npos);
  }

  // An id is looked up up to its first blank; the password counts its first 20 characters.
  h.messages.clear();
  // The id is read up to the blank, which gives id + "x", and the first 20 characters of the
  // password are "12345678901234567890", exactly what that user was created with. A leading blank,
  // as in one of the cases above, leaves an empty id instead.
  attempt(*f, id + "x resto", "12345678901234567890 y más");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "S");
  EXPECT_EQ(linkageUsuario().usuario.trimmed(), id + "x");
}

// The password first: only a user who typed its own is told that its account
// may not use this database. Without any account the password cannot be
// checked, and that reads as a wrong password.
TEST_F(LoginTest, RefusesAUserWithoutADatabaseAccount) {
  const std::string sinBase = uniqueId("sbd"), sinCuenta = uniqueId("sin");
  createUser(sinBase, "Sin Base", "U", 0, "", "Clave.Sin1");
  // Its tables still open, but the account is not one of this database's.
  std::vector<std::string> bases;
  {
    data::Recordset rs(root(), "SELECT Db FROM mysql.db WHERE User = ?", {sinBase});
    // The names are collected first, so that the recordset is closed before REVOKE runs on the
    // same connection. They are used as mysql.db stores them, since a REVOKE has to name the
    // database as the grant did.
    for (; !rs.eof(); rs.moveNext()) bases.push_back(rs[0].str());
  }
  for (const auto& b : bases) root().execute("REVOKE ALL ON `" + b + "`.* FROM ?@'%'", {sinBase});
  // The last argument leaves out the server account, so this user has only its row in usuarios.
  createUser(sinCuenta, "Sin Cuenta", "U", 0, "", "Clave.Sin1", false);
  const std::string kNoExiste = "No Existe Usuario en BD - Contacte al administrador del sistema";
  const std::string kInvalidos = "Usuario o contraseña inválidos";
  const struct {
    std::string usuario, clave, message;
  } cases[] = {
      {sinBase, "Clave.Sin1", kNoExiste},
      {sinBase, "Otra.Clave", kInvalidos},
      {sinCuenta, "Clave.Sin1", kInvalidos},
      {sinCuenta, "Otra.Clave", kInvalidos},
  };
  auto f = h.open<FRMPWD>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.usuario + " / " + c.clave);
    h.messages.clear();
    attempt(*f, c.usuario, c.clave);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.message);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Contraseña");
    EXPECT_EQ(f->focused()->name(), "TXT-CLAVE");
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(linkageBd().sub(101, 40), std::string(40, ' '));
  }
}

TEST_F(LoginTest, RefusesAnAccountWhosePasswordDiffersFromTheRow) {
  const std::string id = uniqueId("dif");
  createUser(id, "Diferente", "U", 0, "", "Clave.Fila1");
  // The row's hash still matches the typed password, but now neither that password nor the one
  // derived from it opens the account.
  root().execute("ALTER USER ?@'%' IDENTIFIED BY 'otra-en-la-cuenta'", {id});

  // The login account never sees the row's hash: the server refusing the
  // account is all it learns, and that reads as a wrong password.
  auto f = login(id, "Clave.Fila1");

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Usuario o contraseña inválidos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(linkageBd().sub(101, 40), std::string(40, ' '));
}

// Right credentials are typed but never submitted, and the form is left by its button and then by
// the close box. Only character 1 of the record may change: "Xviejo" becomes "Nviejo" and the rest
// stays as it was.
TEST_F(LoginTest, LeavingWritesOnlyTheRefusal) {
  const std::string id = uniqueId("ana");
  createUser(id, "Ana", "U", 0, "", "Clave-Ana1");
  linkageUsuario().assign("Xviejo");
  for (bool salir : {true, false}) {
    auto f = h.open<FRMPWD>();
    type(*f, "TXT-USUARIO", id);
    type(*f, "TXT-CLAVE", "Clave-Ana1");
    if (salir)
      click(*f, "cmd-salir");
    else
      closeBox(*f);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(linkageUsuario().str(), records::Text<86>("Nviejo").str());
  }
}

TEST_F(LoginTest, ShowsTheVersionAndTheConnectionName) {
  linkageVer().version = "Ver: DB-1.0 (42)";
  linkageVer().fecha = "2024/01/31";
  linkageConexion().nombre = "Principal";

  auto f = h.open<FRMPWD>();

  // The labels show the whole fixed-length field, so the expected captions carry the trailing
  // blanks up to 40 and 100 characters.
  EXPECT_EQ(f->label("TxtVer").caption(), records::Text<40>("Ver: DB-1.0 (42)").str());
  EXPECT_EQ(f->label("lblConexion").caption(), records::Text<100>("Principal").str());
}

TEST_F(LoginTest, ButtonCaptionsTakeTheColourOfTheTextUnderThePointer) {
  auto f = h.open<FRMPWD>();
  const int producto = f->label("LBL-PRODUCTO").foreColor();
  const int etiqueta = f->label("LBL-CLAVE").foreColor();
  // If the two colours were equal, the checks below could not tell a highlighted button from a
  // plain one.
  ASSERT_NE(producto, etiqueta);
  forms::headless::mouseMove(*f, "cmd-Aceptar");
  EXPECT_EQ(f->button("cmd-Aceptar").foreColor(), producto);
  forms::headless::mouseMove(*f, "cmd-salir");
  EXPECT_EQ(f->button("cmd-salir").foreColor(), producto);
  // An empty name puts the pointer over no control, which must return both buttons to the label
  // colour.
  forms::headless::mouseMove(*f, "");
  EXPECT_EQ(f->button("cmd-Aceptar").foreColor(), etiqueta);
  EXPECT_EQ(f->button("cmd-salir").foreColor(), etiqueta);
}

TEST_F(LoginTest, AFailureTheServerReportsEndsTheLogin) {
  const std::string id = uniqueId("ana");
  createUser(id, "Ana", "U", 0, "", "Clave-Ana1");
  // The procedure is still there but its table is not. This case stays silent and keeps the form
  // open, while the missing procedure further down is reported and closes it.
  root().execute("RENAME TABLE usuarios TO usuarios_aparte");
  {
    // A table that does not exist ends the check without a word.
    auto f = login(id, "Clave-Ana1");
    EXPECT_TRUE(h.messages.empty());
    EXPECT_TRUE(f->isOpen());
  }
  root().execute("RENAME TABLE usuarios_aparte TO usuarios");
  root().execute("DROP PROCEDURE SP_INGRESO_USUARIO");
  auto f = login(id, "Clave-Ana1");
  schema::Target t;
  t.socket = teskal::testing::TestDatabase::socket();
  t.user = teskal::testing::TestDatabase::user();
  t.database = db().name();
  // The migration brings the dropped procedure back before the assertions, so a failed one does
  // not leave the database without it.
  schema::migrate(t, std::getenv("TESKAL_DB_ROOT"));

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos") << h.messages[0].text;
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método CALL SP_INGRESO_USUA-  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "N");
  EXPECT_EQ(linkageBd().usuario.trimmed(), "");
}

TEST_F(LoginTest, AServerThatCannotBeReachedKeepsTheFormOpen) {
  auto text = data::parseConnectionText(connectionText());
  // No server is expected on port 1, so the connection fails as the form opens, before anything is
  // typed.
  text.port = 1;
  conexionAdo().texto = data::formatConnectionText(text);

  auto f = h.open<FRMPWD>();

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Conecta al Servidor", 0), 0u);
  EXPECT_TRUE(f->isOpen());
  // The connection is opened once, with the form: Aceptar does not try again.
  conexionAdo().texto = connectionText();
  forms::headless::type(*f, "TXT-USUARIO", "admin");
  forms::headless::click(*f, "cmd-Aceptar");
  ASSERT_EQ(h.messages.size(), 2u);
  // The text is good again by now, yet Aceptar must fail with some other message: a connection
  // failure here would mean that the form had tried to connect a second time.
  EXPECT_EQ(h.messages[1].text.find("Conecta al Servidor"), std::string::npos);
  EXPECT_NE(linkageUsuario().aceptado, "S");
  closeBox(*f);
  EXPECT_EQ(linkageUsuario().aceptado, "N");
}

TEST_F(LoginTest, TheFormsOwnTextsOnlyAndAnIdOfAnyLength) {
  auto f = h.open<FRMPWD>();
  EXPECT_EQ(f->caption(), "");
  EXPECT_EQ(f->label("LBL-AUTENTICACION").caption(), "Autenticación");
  // Five characters more than the 20 of the form's id field, to show that the text box itself sets
  // no limit.
  const std::string largo(25, 'x');
  forms::headless::type(*f, "TXT-USUARIO", largo);
  EXPECT_EQ(f->text("TXT-USUARIO").text(), largo) << "cut to 20 only when read";
}

}  // namespace
