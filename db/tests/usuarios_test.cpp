// SP_MANTENER_USUARIO: database accounts of the system's users.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "common/session/native_password.h"
#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Sql;

using teskal::dbtest::kSignal;

// Fixture for calling the procedure in its different modes. The helpers build the CALL text, run
// it through a given session and hand back the error number: 0 means accepted, and kSignal is what
// the tests expect when the procedure refuses. Whose session is passed matters, since the same
// call can be allowed for one caller and refused for another.
class MantenerUsuario : public teskal::testing::DatabaseTest {
 protected:
  // Accounts are server-wide and test programs run side by side: names carry the pid.
  static std::string cuenta(const std::string& suffix) {
    // With pid 4321 and suffix "a" this gives "s4321a". Tests in one process reuse the same names,
    // so each must start with them dropped.
    std::string id = "s";
    id += std::to_string(getpid());
    return id + suffix;
  }
  // The password goes as the server keeps it; a blank one stays blank.
  static std::string hash(const std::string& clave) {
    // npos comes back for both "" and "   ", so either reaches the procedure unhashed. A hashed
    // blank would no longer look blank, and the blank-password cases would test nothing.
    return clave.find_first_not_of(' ') == std::string::npos
               ? clave
               : teskal::common::accountPasswordHash(clave);
  }
  // Only builds the text; nothing runs here. The argument order is mode, user, password hash,
  // database, extra.
  static std::string llamada(const std::string& modo, const std::string& usuario,
                             const std::string& clave, const std::string& bd,
                             const std::string& extra, Sql& sql) {
    return "CALL SP_MANTENER_USUARIO(" + sql.quote(modo) + ", " + sql.quote(usuario) + ", " +
           sql.quote(hash(clave)) + ", " + sql.quote(bd) + ", " + sql.quote(extra) + ")";
  }
  // Always names the fixture's own database; a test that needs another one must use llamada
  // directly.
  unsigned call(Sql& sql, const std::string& modo, const std::string& usuario,
                const std::string& clave, const std::string& extra = "") {
    return sql.run(llamada(modo, usuario, clave, db().name(), extra, sql));
  }
  // Mode V answers with rows when the account exists and with none otherwise. It asks through a
  // session of its own, so the answer does not depend on the rights of the session under test.
  bool valida(const std::string& usuario) {
    Sql root(db().name());
    return !root.rows(llamada("V", usuario, "", db().name(), "", root)).empty();
  }
  // Opens a new session each time, so it checks the password as it stands now.
  bool conecta(const std::string& usuario, const std::string& clave) {
    Sql s(db().name(), usuario, clave, true);
    return s.connected();
  }
  // Also runs after a failed ASSERT, so an aborted test does not leave its accounts to the next
  // one.
  void TearDown() override {
    Sql root("");
    // A test that uses a new suffix must add it here. IF EXISTS lets the list cover suffixes the
    // current test never created.
    for (const char* s : {"a", "b", "c", "d", "e", "f", "l"})
      root.run("DROP USER IF EXISTS " + root.quote(cuenta(s)) + "@'%'");
    // The server identifies an account by user and host together, so dropping the '%' one leaves
    // this one in place.
    root.run("DROP USER IF EXISTS " + root.quote(cuenta("l")) + "@'localhost'");
  }
};

TEST_F(MantenerUsuario, CreatesAnAccountThatASessionCanUseOverTcp) {
  Sql root(db().name());
  const std::string u = cuenta("a");
  EXPECT_FALSE(valida(u));
  // Ids are normalised to lower case and trailing blanks do not count.
  std::string upper = u + "      ";
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  // Quotes, a backslash, blanks and a non-ASCII letter: the hash sent at creation must still match
  // what the login below presents.
  const std::string clave = "Cl'a\\ve \"ñ\" 1";
  ASSERT_EQ(call(root, "N", upper, clave), 0u) << root.error();
  EXPECT_TRUE(valida(u));
  EXPECT_TRUE(valida(upper));

  Sql sesion(db().name(), u, clave, true);
  ASSERT_TRUE(sesion.connected()) << sesion.error();
  EXPECT_EQ(sesion.value("SELECT COUNT(*) FROM ref_departamentos"), "33");
  // Temporary tables are the definer routines' to make, never a session's.
  EXPECT_NE(sesion.run("CREATE TEMPORARY TABLE tmp_prueba (x INT)"), 0u);
  EXPECT_EQ(sesion.run("INSERT INTO ref_departamentos (dep_codigo, dep_nombre) VALUES ('zz', 'x')"),
            0u)
      << sesion.error();
  // Puts the table back to the 33 rows counted above.
  EXPECT_EQ(sesion.run("DELETE FROM ref_departamentos WHERE dep_codigo = 'zz'"), 0u);
  EXPECT_EQ(sesion.run("CALL sp_keepalive()"), 0u);
  EXPECT_NE(sesion.run("SELECT COUNT(*) FROM mysql.user"), 0u);
  EXPECT_FALSE(conecta(u, "otra"));
}

TEST_F(MantenerUsuario, GrantCoversOnlyThisDatabase) {
  // The test database's name has underscores, wildcards in a grant pattern.
  std::string lookalike = db().name();
  // A name like a_b becomes axb, which an unescaped grant on a_b would also match, as _ stands for
  // any one character.
  std::replace(lookalike.begin(), lookalike.end(), '_', 'x');
  Sql root("");
  ASSERT_EQ(root.run("CREATE DATABASE `" + lookalike + "`"), 0u) << root.error();
  Sql en_bd(db().name());
  const std::string u = cuenta("b");
  ASSERT_EQ(call(en_bd, "N", u, "clave1"), 0u) << en_bd.error();
  Sql otra(lookalike, u, "clave1", true);
  EXPECT_FALSE(otra.connected());
  root.run("DROP DATABASE `" + lookalike + "`");

  // Nor can a caller aim the grant at another database.
  EXPECT_EQ(en_bd.run(llamada("N", cuenta("c"), "clave1", "mysql", "", en_bd)), kSignal);
  EXPECT_FALSE(valida(cuenta("c")));
}

TEST_F(MantenerUsuario, RefusesHostileOrForeignIds) {
  Sql root(db().name());
  // Covers empty and blank ids, quoting characters, inner and leading blanks, non-ASCII letters
  // and excess length. The last two are well formed but belong to the server, so valida must deny
  // them too.
  const std::string hostiles[] = {"",
                                  "   ",
                                  "x'@'%' IDENTIFIED BY 'a'; DROP DATABASE mysql; --",
                                  "a b",
                                  "us`er",
                                  "ñandú",
                                  "a;b",
                                  "abcdefghijklmnopqrstu",  // 21 characters
                                  std::string(" ").append(cuenta("a")),
                                  "root",
                                  "mariadb.sys"};
  for (const auto& id : hostiles) {
    EXPECT_EQ(call(root, "N", id, "clave1"), kSignal) << id;
    EXPECT_EQ(call(root, "P", id, "clave1"), kSignal) << id;
    EXPECT_EQ(call(root, "D", id, ""), kSignal) << id;
    EXPECT_FALSE(valida(id)) << id;
  }
  // The id and password are acceptable here, so only the unknown mode can cause the refusal.
  EXPECT_EQ(call(root, "X", cuenta("a"), "clave1"), kSignal);
  // A password in clear is refused: only the server's hash form is taken.
  EXPECT_EQ(
      root.run("CALL SP_MANTENER_USUARIO('N', " + root.quote(cuenta("a")) + ", 'clave1', '', '')"),
      kSignal);
  EXPECT_FALSE(valida(cuenta("a")));
  // An account the installation made itself (another host) is not the system's.
  ASSERT_EQ(root.run("CREATE USER " + root.quote(cuenta("l")) + "@'localhost'"), 0u);
  EXPECT_EQ(call(root, "N", cuenta("l"), "clave1"), kSignal);
  // Counts the user name across all hosts: 1 means the localhost account survived and no '%' twin
  // was added beside it.
  EXPECT_EQ(
      root.value("SELECT COUNT(*) FROM mysql.global_priv WHERE User = " + root.quote(cuenta("l"))),
      "1");
}

TEST_F(MantenerUsuario, PasswordChangesBelongToTheUserOrAnAdministrator) {
  Sql root(db().name());
  const std::string pepa = cuenta("d"), otro = cuenta("e");
  ASSERT_EQ(call(root, "N", pepa, "inicial"), 0u);
  ASSERT_EQ(call(root, "N", otro, "delotro"), 0u);
  // A new account needs a password; blank on an existing one keeps it.
  EXPECT_EQ(call(root, "N", cuenta("f"), "   "), kSignal);
  EXPECT_EQ(call(root, "N", pepa, ""), 0u);
  EXPECT_TRUE(conecta(pepa, "inicial"));

  {
    // The inner scope ends this session before the logins below try the old and new passwords.
    Sql sesion(db().name(), pepa, "inicial", true);
    ASSERT_TRUE(sesion.connected());
    EXPECT_EQ(call(sesion, "P", pepa, "nueva"), 0u) << sesion.error();
    // Unlike mode N on an existing account, mode P does not take a blank as "keep the password".
    EXPECT_EQ(call(sesion, "P", pepa, ""), kSignal);
    // An ordinary user cannot touch another's account nor copy rights.
    EXPECT_EQ(call(sesion, "P", otro, "robada"), kSignal);
    EXPECT_EQ(call(sesion, "N", otro, "robada"), kSignal);
    EXPECT_EQ(call(sesion, "D", otro, ""), kSignal);
    EXPECT_EQ(call(sesion, "B", pepa, "", otro), kSignal);
  }
  EXPECT_FALSE(conecta(pepa, "inicial"));
  EXPECT_TRUE(conecta(pepa, "nueva"));
  EXPECT_TRUE(conecta(otro, "delotro"));
  EXPECT_EQ(call(root, "P", cuenta("f"), "x"), kSignal);  // no such account

  // An administrator of this database may.
  root.rows("INSERT INTO usuarios (id, nombre, tipo) VALUES (" + root.quote(pepa) +
            ", 'Pepa', 'A')");
  {
    Sql sesion(db().name(), pepa, "nueva", true);
    // The same kind of call was refused above; what changed is the usuarios row with tipo 'A'.
    EXPECT_EQ(call(sesion, "P", otro, "reiniciada"), 0u) << sesion.error();
  }
  EXPECT_TRUE(conecta(otro, "reiniciada"));
  // TearDown drops accounts only, so table rows must be removed by the test.
  root.rows("DELETE FROM usuarios WHERE id = " + root.quote(pepa));
}

TEST_F(MantenerUsuario, CopiesRightsAndRemovesUsers) {
  Sql root(db().name());
  // Only destino gets an account; fuente exists just as rows in usu_permisos, which is enough to
  // copy from.
  const std::string fuente = cuenta("d"), destino = cuenta("e");
  ASSERT_EQ(call(root, "N", destino, "clave1"), 0u);
  const std::string f = root.quote(fuente), d = root.quote(destino);
  root.rows(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
      "(1, " +
      f + ", 'emp', '', '', ''), (1, " + f +
      ", 'op', '5', '', ''), "
      "(1, " +
      f + ", 'com', '', '', 'FV'), (1, " + d +
      ", 'emp', '', '', ''), "
      "(2, " +
      d + ", 'emp', '', '', ''), (1, " + d + ", 'op', '1', '', '')");
  // Gives mode D something to delete; otherwise the zero count further down would prove nothing.
  root.rows("INSERT INTO usu_alertas (empresa, usu_id, usu_alerta) VALUES (1, " + d +
            ", 'AVISOS')");
  root.rows("INSERT INTO usuarios (id, nombre) VALUES (" + d + ", 'Destino')");

  // The user argument is the source of the rights and the extra argument receives them.
  ASSERT_EQ(call(root, "B", fuente, "", destino), 0u) << root.error();
  ASSERT_EQ(call(root, "C", fuente, "", destino), 0u) << root.error();
  const auto& r =
      root.rows("SELECT empresa, op_tipo, op_id_1, op_com FROM usu_permisos WHERE id = " + d +
                " ORDER BY empresa, op_tipo");
  // In company 1 destino's op 1 is gone, op 5 and FV have arrived, and emp appears once though
  // both users had it. Its company 2 row stays, as fuente has nothing there.
  const teskal::dbtest::Rows esperado{
      {"1", "com", "", "FV"}, {"1", "emp", "", ""}, {"1", "op", "5", ""}, {"2", "emp", "", ""}};
  EXPECT_EQ(r, esperado);

  ASSERT_EQ(call(root, "D", destino, ""), 0u) << root.error();
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usu_permisos WHERE id = " + d), "0");
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usu_alertas WHERE usu_id = " + d), "0");
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usuarios WHERE id = " + d), "0");
  EXPECT_FALSE(valida(destino));
  EXPECT_FALSE(conecta(destino, "clave1"));
  // Mode D took destino's rows; fuente's are still there.
  root.rows("DELETE FROM usu_permisos");
}

}  // namespace
