// What a session account may do on its database, and the definer procedures
// that do what it may not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "common/session/account_procedures.h"
#include "common/session/native_password.h"
#include "db/tests/sql.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "tests/support/routines.h"

namespace {

using teskal::common::accountPasswordHash;
using teskal::dbtest::Sql;

using teskal::common::kAccountNotMade;
using teskal::common::kAccountUndoFailed;
using teskal::dbtest::kSignal;

// Logs in as ordinary and administrator accounts, runs statements and procedure calls through
// those sessions, and checks the outcome over separate connections with wider rights. Direct
// writes to rights, users or tables must fail for a session, while the procedures decide by the
// caller what they allow. Tests about the first administrator share one server-wide account, so
// they add a lock on top of this fixture. Accounts outlive a database's tables, so the fixture
// must drop them by name after each test.
class DerechosSesion : public teskal::dbtest::SessionAccountsTest {
 protected:
  // Accounts belong to the server, not to one database, so the process id keeps test processes
  // running side by side apart: process 1234 and "u" give "r1234u". TearDown drops only the
  // suffixes it lists, so a new suffix must be added there or dropped by its own test.
  static std::string cuenta(const std::string& suffix) {
    std::string id = "r";
    id += std::to_string(getpid());
    return id + suffix;
  }
  // Runs the migrations again on the database under test, so a test can change tables, grants or
  // the record of applied migrations first and then see what migrating does about it.
  void remigrar() {
    teskal::schema::Target t;
    t.socket = teskal::testing::TestDatabase::socket();
    t.database = db().name();
    teskal::schema::migrate(t, std::getenv("TESKAL_DB_ROOT"));
  }
  void TearDown() override {
    // The session rights, replaced by a test of the first administrator.
    teskal::data::Connection c(connectionText());
    teskal::testing::restoreRoutines(c, {"sp_derechos_sesion"});
    Sql root(db().name());
    for (const char* s : {"u", "a", "n", "o"})
      root.run("DROP USER IF EXISTS " + root.quote(cuenta(s)) + "@'%'");
    // SP_CREAR_ADMINISTRADOR refuses while usuarios holds any row, so one left here would break a
    // later test on the same database.
    root.run("DELETE FROM usuarios");
    root.run("DELETE FROM usu_permisos");
  }
};

TEST_F(DerechosSesion, AnOrdinaryUserCannotRaiseItsRights) {
  const std::string u = cuenta("u"), otro = cuenta("o");
  usuario(u, "U", "clave-u");
  usuario(otro, "U", "clave-o");
  Sql s(db().name(), u, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  const std::string yo = s.quote(u), el = s.quote(otro), h = s.quote(accountPasswordHash("x"));
  // The loop below only asks that each statement fails, not why. A new entry should be one that
  // would work with enough rights, since a misspelled one fails for everybody and proves nothing.
  const std::string refused[] = {
      "UPDATE usuarios SET tipo = 'A' WHERE id = " + yo,
      "INSERT INTO usuarios (id, tipo) VALUES ('intruso', 'A')",
      "DELETE FROM usuarios WHERE id = " + el,
      "SELECT clave FROM usuarios",
      "INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (1, " + yo + ", 'emp')",
      "DELETE FROM usu_permisos",
      "DROP TABLE empresas",
      "ALTER TABLE usuarios ADD COLUMN x INT",
      "CREATE TABLE propia (x INT)",
      "DROP PROCEDURE SP_MANTENER_USUARIO",
      "CREATE PROCEDURE sp_propio() SELECT 1",
      "CREATE USER 'intruso'@'%'",
      "GRANT SELECT ON mysql.* TO " + yo + "@'%'",
      "DELETE FROM sys_migraciones",
      "CALL SP_MANTENER_USUARIO('N', 'intruso', " + h + ", '', '')",
      "CALL SP_MANTENER_USUARIO('N', " + el + ", " + h + ", '', '')",
      "CALL SP_MANTENER_USUARIO('P', " + el + ", " + h + ", '', '')",
      "CALL SP_MANTENER_USUARIO('D', " + el + ", '', '', '')",
      "CALL SP_MANTENER_USUARIO('C', " + el + ", '', '', " + yo + ")",
      "CALL SP_CAMBIAR_CLAVE(" + el + ", 'hash', " + h + ")",
      "CALL SP_GRABAR_USUARIO(" + yo + ", 'Yo', 'A', 0, '', '', '')",
      "CALL SP_GRABAR_USUARIO('intruso', 'Intruso', 'A', 0, '', 'hash', " + h + ")",
      "CALL SP_GRABAR_PERMISO('A', 1, " + yo + ", 'op', '5', '', '')",
      "CALL SP_CREAR_ADMINISTRADOR('hash', " + h + ")",
  };
  for (const auto& sql : refused) EXPECT_NE(s.run(sql), 0u) << sql;

  Sql root(db().name());
  // Ordered by id, the "o" account comes before the "u" one. Had the session raised itself this
  // would read "U,A", and an inserted 'intruso' would make it "A,U,U".
  EXPECT_EQ(root.value("SELECT GROUP_CONCAT(tipo ORDER BY id) FROM usuarios"), "U,U");
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usu_permisos"), "0");
  // CREATE USER writes to the server's own account table, so the rows of usuarios alone would not
  // show an account made by a refused call.
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM mysql.global_priv WHERE User = 'intruso'"), "0");
  // The one table counted is empresas: 0 would mean it was dropped, 2 that propia was made.
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                       "DATABASE() AND table_name IN ('empresas', 'propia')"),
            "1");
  // The other account still logs in with its first password, so neither the password change nor
  // the 'D' call above touched it.
  EXPECT_TRUE(conecta(otro, "clave-o"));
  // Another's hash is not answered either.
  EXPECT_TRUE(s.rows("CALL SP_CLAVE_USUARIO(" + el + ")").empty());
}

TEST_F(DerechosSesion, AnOrdinaryUserWorksAndChangesItsOwnPassword) {
  const std::string u = cuenta("u");
  usuario(u, "U", "clave-u");
  Sql root(db().name());
  // A year's table is made from its template: prueba_tpl and 2031 give prueba_2031, which the
  // session writes to below.
  root.rows("CREATE TABLE prueba_tpl (x INT)");
  {
    Sql s(db().name(), u, "clave-u", true);
    ASSERT_TRUE(s.connected());
    const std::string yo = s.quote(u);
    EXPECT_EQ(s.value("SELECT tipo FROM usuarios WHERE id = " + yo), "U");
    EXPECT_EQ(s.value("SELECT COUNT(*) FROM usu_permisos"), "0");
    // Setting a column to itself tests the right to update without changing data, and succeeds on
    // an empty table too.
    EXPECT_EQ(s.run("UPDATE mae_bodegas SET cod = cod"), 0u) << s.error();
    // Alerts are rights too: only the administrators' procedure writes them.
    EXPECT_NE(s.run("INSERT INTO usu_alertas VALUES (1, " + yo + ", 'AVISOS')"), 0u);
    // Year tables come from the installation, with the sessions' rights; a
    // session makes no table, not even a temporary one.
    EXPECT_NE(s.run("CREATE TEMPORARY TABLE tmp_sesion (x INT)"), 0u);
    EXPECT_NE(s.run("CALL sp_crear_tablas_anio(2031)"), 0u);
    ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2031)"), 0u) << root.error();
    EXPECT_EQ(s.run("INSERT INTO prueba_2031 VALUES (1)"), 0u) << s.error();
    EXPECT_EQ(s.rows("CALL SP_CLAVE_USUARIO(" + yo + ")"),
              (teskal::dbtest::Rows{{"hash-de-clave-u"}}));
    // Two hashes change in one call: 'hash-nueva' goes to usuarios.clave and the other to the
    // server account. The checks after the block cover both, the first by reading the row and the
    // second by logging in anew.
    ASSERT_EQ(s.run("CALL SP_CAMBIAR_CLAVE(" + yo + ", 'hash-nueva', " +
                    s.quote(accountPasswordHash("nueva-u")) + ")"),
              0u)
        << s.error();
  }
  EXPECT_EQ(root.value("SELECT clave FROM usuarios WHERE id = " + root.quote(u)), "hash-nueva");
  EXPECT_TRUE(conecta(u, "nueva-u"));
  EXPECT_FALSE(conecta(u, "clave-u"));
  // TearDown drops no tables, so both the template and the year table made from it go here.
  root.rows("DROP TABLE prueba_tpl, prueba_2031");
}

TEST_F(DerechosSesion, AnAdministratorKeepsItsWork) {
  const std::string a = cuenta("a"), n = cuenta("n");
  usuario(a, "A", "clave-a");
  Sql s(db().name(), a, "clave-a", true);
  ASSERT_TRUE(s.connected());
  const std::string nuevo = s.quote(n);
  // One call makes both the row in usuarios and the server account, so the checks read the row and
  // log in as the new user.
  ASSERT_EQ(s.run("CALL SP_GRABAR_USUARIO(" + nuevo + ", 'Nuevo', 'U', 77, '00001', 'hash-n', " +
                  s.quote(accountPasswordHash("clave-n")) + ")"),
            0u)
      << s.error();
  EXPECT_TRUE(conecta(n, "clave-n"));
  EXPECT_EQ(s.rows("SELECT nombre, tipo, nit, suc FROM usuarios WHERE id = " + nuevo),
            (teskal::dbtest::Rows{{"Nuevo", "U", "77", "00001"}}));
  // Its data again, password kept.
  ASSERT_EQ(s.run("CALL SP_GRABAR_USUARIO(" + nuevo + ", 'Otro Nombre', 'U', 78, '', '', '')"), 0u)
      << s.error();
  EXPECT_TRUE(conecta(n, "clave-n"));
  EXPECT_EQ(s.value("SELECT nombre FROM usuarios WHERE id = " + nuevo), "Otro Nombre");

  // 'A' adds a permission and 'E' takes out the one that matches: after adding op 5 and emp and
  // removing op 5, only emp is left.
  ASSERT_EQ(s.run("CALL SP_GRABAR_PERMISO('A', 1, " + nuevo + ", 'op', '5', '', '')"), 0u);
  ASSERT_EQ(s.run("CALL SP_GRABAR_PERMISO('A', 1, " + nuevo + ", 'emp', '', '', '')"), 0u);
  ASSERT_EQ(s.run("CALL SP_GRABAR_PERMISO('E', 1, " + nuevo + ", 'op', '5', '', '')"), 0u);
  EXPECT_EQ(s.value("SELECT GROUP_CONCAT(op_tipo) FROM usu_permisos WHERE id = " + nuevo), "emp");

  ASSERT_EQ(s.run("CALL SP_CAMBIAR_CLAVE(" + nuevo + ", 'hash-r', " +
                  s.quote(accountPasswordHash("reiniciada")) + ")"),
            0u)
      << s.error();
  EXPECT_TRUE(conecta(n, "reiniciada"));
  EXPECT_EQ(s.rows("CALL SP_CLAVE_USUARIO(" + nuevo + ")"), (teskal::dbtest::Rows{{"hash-r"}}));

  // A user whose account the system may not manage leaves no row behind.
  Sql root(db().name());
  const std::string ajena = s.quote(cuenta("l"));
  // This account exists for 'localhost', not for '%' as the others do. TearDown would miss both
  // its suffix and its host, so the test drops it itself; the checks in between are EXPECT so that
  // a failure still reaches the drop.
  root.rows("CREATE USER " + ajena + "@'localhost'");
  EXPECT_EQ(s.run("CALL SP_GRABAR_USUARIO(" + ajena + ", 'Ajena', 'U', 0, '', 'hash-l', " +
                  s.quote(accountPasswordHash("clave-l")) + ")"),
            kSignal);
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usuarios WHERE id = " + ajena), "0");
  root.rows("DROP USER " + ajena + "@'localhost'");

  // Deleting must take the account, its row and its table grants together, and each is checked
  // apart.
  ASSERT_EQ(s.run("CALL SP_MANTENER_USUARIO('D', " + nuevo + ", '', '', '')"), 0u) << s.error();
  EXPECT_FALSE(conecta(n, "reiniciada"));
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usuarios WHERE id = " + nuevo), "0");
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM mysql.tables_priv WHERE User = " + root.quote(n)),
            "0");
}

TEST_F(DerechosSesion, MigratingGivesNewTablesToExistingAccounts) {
  const std::string u = cuenta("u");
  usuario(u, "U", "clave-u");
  Sql root(db().name());
  root.rows("CREATE TABLE nueva_del_modulo (x INT)");
  // The table was made after the account was given its rights, so the insert below can only work
  // if migrating grants it to accounts that already exist.
  remigrar();
  Sql s(db().name(), u, "clave-u", true);
  EXPECT_EQ(s.run("INSERT INTO nueva_del_modulo VALUES (1)"), 0u) << s.error();
  EXPECT_NE(s.run("DROP TABLE nueva_del_modulo"), 0u);
  root.rows("DROP TABLE nueva_del_modulo");
}

TEST_F(DerechosSesion, AnAccountGrantedTheWholeDatabaseBeforeLosesItsDdl) {
  // What accounts were given before: everything but account management.
  const std::string u = cuenta("u");
  Sql root(db().name());
  std::string patron;
  // In a GRANT the underscore of a database name is a wildcard for any one character. Escaped,
  // "t_1" becomes "t\_1" and the grant covers this database alone.
  for (char c : db().name()) patron += c == '_' ? std::string("\\_") : std::string(1, c);
  root.rows("INSERT INTO usuarios (id, tipo) VALUES (" + root.quote(u) + ", 'U')");
  // The row and account are made by hand instead of with usuario, so that the account starts with
  // just the wide grant below.
  root.rows("CREATE USER " + root.quote(u) + "@'%' IDENTIFIED BY 'clave-u'");
  root.rows(
      "GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE, CREATE TEMPORARY TABLES, CREATE, DROP, "
      "INDEX, ALTER, LOCK TABLES, CREATE ROUTINE, ALTER ROUTINE ON `" +
      patron + "`.* TO " + root.quote(u) + "@'%'");
  // Forgetting that this migration was applied makes remigrar run it again, now against an account
  // that holds the wide grant.
  root.rows("DELETE FROM sys_migraciones WHERE nombre LIKE '0007\\_%'");
  remigrar();

  Sql s(db().name(), u, "clave-u", true);
  ASSERT_TRUE(s.connected()) << s.error();
  EXPECT_NE(s.run("UPDATE usuarios SET tipo = 'A'"), 0u);
  EXPECT_NE(s.run("CREATE TABLE propia (x INT)"), 0u);
  // Reading is granted by column: clave is refused while id and tipo, in the next statement, are
  // answered.
  EXPECT_NE(s.run("SELECT clave FROM usuarios"), 0u);
  EXPECT_EQ(s.run("SELECT id, tipo FROM usuarios"), 0u) << s.error();
  EXPECT_EQ(s.run("UPDATE mae_bodegas SET cod = cod"), 0u) << s.error();
  EXPECT_NE(s.run("CREATE TEMPORARY TABLE tmp_sesion (x INT)"), 0u);
  // The keep-alive answers an empty result set naming its column.
  EXPECT_TRUE(s.rows("CALL sp_keepalive()").empty());
  EXPECT_EQ(s.columns(), std::vector<std::string>{"activa"});
}

// The account "admin" belongs to the whole server: one test at a time holds it.
class PrimerAdministrador : public DerechosSesion {
 protected:
  // GET_LOCK waits up to 300 seconds and answers 1 only when the lock is held. The drop must come
  // after it, or it could remove the account from under another running test.
  void SetUp() override {
    // The lock lasts as long as the connection that took it.
    ASSERT_EQ(lock_.value("SELECT GET_LOCK('teskal-pruebas-cuenta-admin', 300)"), "1");
    lock_.rows("DROP USER IF EXISTS 'admin'@'%'");
  }
  // The trigger goes first, because it would make the base TearDown's delete from usuarios fail.
  void TearDown() override {
    Sql root(db().name());
    root.run("DROP TRIGGER IF EXISTS usuarios_sin_borrar");
    root.run("DROP USER IF EXISTS 'admin'@'%'");
    DerechosSesion::TearDown();
  }
  unsigned crear(Sql& sql, const std::string& clave) {
    return sql.run("CALL SP_CREAR_ADMINISTRADOR('hash-admin', " +
                   sql.quote(accountPasswordHash(clave)) + ")");
  }
  // As a member it outlives TearDown, so the lock is still held while 'admin' is being dropped.
  Sql lock_{""};
};

TEST_F(PrimerAdministrador, OnlyWhileUsuariosIsEmpty) {
  Sql root(db().name());
  usuario(cuenta("u"), "U", "clave-u");
  EXPECT_EQ(crear(root, "inicial"), kSignal);
  EXPECT_FALSE(conecta("admin", "inicial"));
  root.rows("DELETE FROM usuarios");

  ASSERT_EQ(crear(root, "inicial"), 0u) << root.error();
  EXPECT_EQ(root.rows("SELECT id, clave, tipo FROM usuarios"),
            (teskal::dbtest::Rows{{"admin", "hash-admin", "A"}}));
  EXPECT_TRUE(conecta("admin", "inicial"));
  // Now the administrator's own row is what refuses the call, and the login below shows the first
  // password was kept.
  EXPECT_EQ(crear(root, "otra"), kSignal);
  EXPECT_TRUE(conecta("admin", "inicial"));
}

TEST_F(PrimerAdministrador, AFailedAccountTakesTheRowOutAndAFailedUndoSaysSo) {
  Sql root(db().name());
  // With this step always failing, the row is already in when the account fails, and the procedure
  // has to take it out again.
  root.rows(
      "CREATE OR REPLACE PROCEDURE SP_DERECHOS_CUENTA(p VARCHAR(100)) SIGNAL SQLSTATE '45000'");
  EXPECT_EQ(crear(root, "inicial"), kAccountNotMade);
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usuarios"), "0");

  // Blocking deletes makes that undo fail as well, so the row stays and the caller gets a
  // different error from the one for a clean undo.
  root.rows(
      "CREATE TRIGGER usuarios_sin_borrar BEFORE DELETE ON usuarios FOR EACH ROW "
      "SIGNAL SQLSTATE '45000'");
  EXPECT_EQ(crear(root, "inicial"), kAccountUndoFailed);
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usuarios"), "1");
  root.rows("DROP TRIGGER usuarios_sin_borrar");
  remigrar();
}

TEST_F(PrimerAdministrador, AnAdminAccountOfAnotherDatabaseKeepsItsPassword) {
  Sql root("");
  const std::string otra = db().name() + "_otra";
  root.rows("CREATE DATABASE `" + otra + "`");
  root.rows("CREATE USER 'admin'@'%' IDENTIFIED VIA ed25519 USING PASSWORD('la-de-otra')");
  root.rows("GRANT SELECT ON `" + otra + "`.* TO 'admin'@'%'");
  Sql aqui(db().name());
  // The password given does not match the existing account's, so the call must fail without
  // overwriting it, and leave no row in usuarios.
  EXPECT_EQ(crear(aqui, "inicial"), kAccountNotMade);
  EXPECT_TRUE(Sql(otra, "admin", "la-de-otra", true).connected());
  EXPECT_EQ(aqui.value("SELECT COUNT(*) FROM usuarios"), "0");
  // Who knows that password makes it this database's administrator too.
  EXPECT_EQ(crear(aqui, "la-de-otra"), 0u) << aqui.error();
  EXPECT_TRUE(conecta("admin", "la-de-otra"));
  root.rows("DROP DATABASE `" + otra + "`");
}

}  // namespace
