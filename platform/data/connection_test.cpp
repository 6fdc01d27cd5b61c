#include "platform/data/connection.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/data/db_error.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/data/refused_value.h"
#include "platform/data/transaction.h"
#include "platform/os/legal_time.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal::data;

class ConnectionTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Connection c(connectionText());
    c.execute(
        "CREATE TABLE t_conn (id INT AUTO_INCREMENT PRIMARY KEY, txt VARCHAR(200) NOT NULL "
        "DEFAULT '', num INT NULL)");
    c.execute("CREATE TABLE t_cont (id INT PRIMARY KEY, valor INT NOT NULL)");
    c.execute("INSERT INTO t_cont VALUES (1, 10)");
    c.execute(
        "CREATE PROCEDURE sp_t_inserta(IN p VARCHAR(50)) BEGIN "
        "INSERT INTO t_conn (txt) VALUES (p); SELECT LAST_INSERT_ID() AS id; "
        "SELECT COUNT(*) AS n FROM t_conn; END");
  }

  static std::int64_t scalar(Connection& c, std::string_view sql,
                             std::initializer_list<Value> params = {}) {
    Recordset rs(c, sql, params);
    return rs[0].int64();
  }

  static DbError errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const DbError& e) {
      return e;
    }
    ADD_FAILURE() << "no DbError";
    return DbError("", 0, "", 0, "");
  }

  // The value the call had refused, or nullopt (a failure) when it was not.
  static std::optional<RefusedValue> refusedBy(const std::function<void()>& f) {
    try {
      f();
    } catch (const RefusedValue& e) {
      return e;
    } catch (const DbError& e) {
      ADD_FAILURE() << "otro error: " << e.description();
      return std::nullopt;
    }
    ADD_FAILURE() << "no se rechazó";
    return std::nullopt;
  }

  Connection conn{connectionText()};
};

TEST_F(ConnectionTest, OpensExecutesAndCloses) {
  EXPECT_TRUE(conn.isOpen());
  EXPECT_EQ(conn.execute("UPDATE t_cont SET valor = valor WHERE id = ?", {1}), 1u)
      << "a matched row counts although nothing changed";
  EXPECT_EQ(scalar(conn, "SELECT @@character_set_connection = 'utf8mb4'"), 1);
  conn.close();
  EXPECT_FALSE(conn.isOpen());
  EXPECT_EQ(errorOf([&] { conn.execute("SELECT 1"); }).kind(), "1");
}

// Every session runs in Colombian legal time, so the server's today is the
// program's whatever zone either machine is set to.
TEST_F(ConnectionTest, SessionsRunInColombianLegalTime) {
  Connection c(connectionText());
  Recordset rs(c, "SELECT @@session.time_zone AS z, DATE_FORMAT(CURDATE(), '%Y%m%d') AS hoy");
  EXPECT_EQ(rs["z"].str(), "-05:00");
  EXPECT_EQ(rs["hoy"].str(), std::to_string(::os::hoyLegal()));
}

// A fixed server day holds on the connections opened after it, in legal
// time, and on no other; an empty day gives the clock back. Only a plain
// yyyy-mm-dd is taken, as it goes into the session's first statement.
TEST_F(ConnectionTest, AFixedServerDayHoldsOnTheConnectionsOpenedAfterIt) {
  Connection antes(connectionText());
  fixServerDay("2031-02-03");
  Connection fija(connectionText());
  fixServerDay("");
  Connection despues(connectionText());
  const std::string hoy = std::to_string(::os::hoyLegal());
  for (auto [c, esperado] : {std::pair{&antes, hoy}, std::pair{&fija, std::string("20310203")},
                             std::pair{&despues, hoy}}) {
    Recordset rs(*c, "SELECT DATE_FORMAT(CURDATE(), '%Y%m%d') AS d");
    EXPECT_EQ(rs["d"].str(), esperado);
  }
  Recordset rs(fija, "SELECT DATE_FORMAT(NOW(), '%H:%i') AS h, UNIX_TIMESTAMP() AS t");
  EXPECT_EQ(rs["h"].str(), "12:00");
  EXPECT_EQ(rs["t"].int64(), 1927843200 + 17 * 3600);  // 2031-02-03 17:00 UTC
  for (const char* malo : {"2031-2-3", "2031/02/03", "20310203", "2031-02-0'", "2031-02-03 "}) {
    EXPECT_THROW(fixServerDay(malo), std::invalid_argument) << malo;
  }
  Connection otra(connectionText());
  EXPECT_EQ(scalar(otra, "SELECT CURDATE() + 0"), ::os::hoyLegal())
      << "a refused day fixes nothing";
}

TEST_F(ConnectionTest, OpensThroughTheUnixSocket) {
  Connection c("SOCKET=" + teskal::testing::TestDatabase::socket() + ";DATABASE=" + db().name() +
               ";UID=" + teskal::testing::TestDatabase::user() + ";PWD=;");
  EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM t_cont"), 1);
}

TEST_F(ConnectionTest, BoundParametersAreImmuneToHostileText) {
  const std::string hostile[] = {
      "'; DROP TABLE t_conn; --",
      "back\\slash\\",
      "\\'; DROP TABLE t_conn; -- ",
      "comillas ' \" ` dobles '' \\\"",
      "ñandú, camión, €, 😀, 日本",
      std::string("nul\0byte", 8),
      "? y otro ?",
      "/* comentario */ -- nada\n# tampoco",
  };
  // Quoting follows the session's mode: with NO_BACKSLASH_ESCAPES a backslash
  // no longer escapes a quote.
  for (const char* mode : {"NO_ENGINE_SUBSTITUTION", "NO_BACKSLASH_ESCAPES"}) {
    conn.execute("SET SESSION sql_mode = ?", {mode});
    for (const auto& text : hostile) {
      SCOPED_TRACE(std::string(mode) + ": " + text);
      conn.execute("INSERT INTO t_conn (txt, num) VALUES (?, ?)", {text, 7});
      const auto id = conn.lastIdentity();
      Recordset rs(conn, "SELECT txt, num FROM t_conn WHERE id = ? AND txt = ?", {id, text});
      ASSERT_FALSE(rs.eof());
      EXPECT_EQ(rs["txt"].str(), text);
      EXPECT_EQ(rs["num"].int64(), 7);
    }
    // Where the literal ends depends on the mode too.
    const bool plain = std::string(mode) == "NO_BACKSLASH_ESCAPES";
    Recordset rs(conn, plain ? "SELECT 'x\\', ?" : "SELECT 'x\\'?', ?", {"c"});
    EXPECT_EQ(rs[0].str(), plain ? "x\\" : "x'?");
    EXPECT_EQ(rs[1].str(), "c");
  }
  EXPECT_GE(scalar(conn, "SELECT COUNT(*) FROM t_conn"), 16);
}

TEST_F(ConnectionTest, PlaceholdersInsideLiteralsAndCommentsAreNotParameters) {
  Recordset rs(conn, "SELECT '?' AS a, \"?\" AS b, ? AS c /* ? */ -- ?\n, ? AS d # ?",
               {"x", Value()});
  EXPECT_EQ(rs["a"].str(), "?");
  EXPECT_EQ(rs["b"].str(), "?");
  EXPECT_EQ(rs["c"].str(), "x");
  EXPECT_TRUE(rs["d"].isNull());
  EXPECT_EQ(errorOf([&] { conn.execute("SELECT ?, ?", {1}); }).number(), 2031u);
  EXPECT_EQ(errorOf([&] { conn.execute("SELECT ?", {1, 2}); }).kind(), "1");
}

// A "@?" is a value bound on its own: the statement names the variable that
// holds it (what the process list shows), the routine gets the value, and
// the variable is empty again once the statement ran, also after a failure.
TEST_F(ConnectionTest, AValueBoundOnItsOwnNeverEntersTheStatementsText) {
  const Value pin[] = {"pin-1"};
  EXPECT_EQ(conn.bind("CALL sp_t_inserta(@?) -- ?", pin),
            "CALL sp_t_inserta(@teskal_secreto_0) -- ?");
  conn.execute("CALL sp_t_inserta(@?)", {"pin-1"});
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_conn WHERE txt = 'pin-1'"), 1);
  Recordset rs(conn, "SELECT ? AS a, @? AS b, '@?' AS c, @? AS d", {"x", "pin-'2", "pin-3"});
  EXPECT_EQ(rs["a"].str(), "x");
  EXPECT_EQ(rs["b"].str(), "pin-'2");
  EXPECT_EQ(rs["c"].str(), "@?");
  EXPECT_EQ(rs["d"].str(), "pin-3");
  EXPECT_EQ(scalar(conn, "SELECT (@teskal_secreto_0 IS NULL) + (@teskal_secreto_1 IS NULL)"), 2);
  EXPECT_EQ(errorOf([&] { conn.execute("SELECT no_existe, @?", {"pin-4"}); }).number(), 1054u);
  EXPECT_EQ(scalar(conn, "SELECT @teskal_secreto_0 IS NULL"), 1);
  Recordset porPartes;
  EXPECT_EQ(errorOf([&] { porPartes.openForwardOnly(conn, "SELECT @?", {"pin-5"}); }).kind(), "1");
}

TEST_F(ConnectionTest, ValuesOfEveryKind) {
  Recordset rs(conn, "SELECT ? AS n, ? AS big, ? AS d, ? AS f, ? AS nul, ? AS b, ? AS m",
               {-42, 18446744073709551615ull, Value::decimal("-1234.50"), Value::date("2026-03-05"),
                nullptr, true, teskal::Decimal::fromString("0.000001")});
  EXPECT_EQ(rs["n"].int64(), -42);
  EXPECT_EQ(rs["big"].str(), "18446744073709551615");
  EXPECT_EQ(rs["d"].str(), "-1234.50");
  EXPECT_EQ(rs["f"].str(), "2026-03-05");
  EXPECT_TRUE(rs["nul"].isNull());
  EXPECT_EQ(rs["b"].int64(), 1);
  EXPECT_EQ(rs["m"].decimal(), teskal::Decimal::fromString("0.000001"));
  EXPECT_THROW(Value::decimal("1; DROP"), DbError);
  EXPECT_THROW(Value::date("2026-03-05' OR '1"), DbError);
}

TEST_F(ConnectionTest, IdentityOfTheLastInsert) {
  conn.execute("INSERT INTO t_conn (txt) VALUES ('identidad')");
  const auto id = conn.lastIdentity();
  EXPECT_GT(id, 0u);
  Recordset rs(conn, "SELECT @@IDENTITY AS Ultimo_Reg;");
  EXPECT_EQ(static_cast<std::uint64_t>(rs["Ultimo_Reg"].int64()), id);
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_conn WHERE id = ? AND txt = 'identidad'", {id}),
            1);
}

TEST_F(ConnectionTest, CallAsAStatementDrainsEveryResult) {
  conn.execute("CALL sp_t_inserta(?)", {"desde procedimiento"});
  // The connection is usable right after.
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_conn WHERE txt = 'desde procedimiento'"), 1);
  conn.execute("CALL sp_keepalive()");
}

TEST_F(ConnectionTest, ServerErrorsCarryNumberStateAndStatus) {
  struct Case {
    const char* sql;
    unsigned number;
    const char* kind;
    const char* state;
    std::int32_t status;
  } cases[] = {
      {"SELECT * FROM no_existe", 1146, "42", "42S02", kStatusTableMissing},
      {"SELEC 1", 1064, "42", "42000", kStatusCommandError},
      {"SELECT nada FROM t_cont", 1054, "42", "42S22", kStatusCommandError},
      {"INSERT INTO t_cont VALUES (1, 1)", 1062, "23", "23000", kStatusIntegrity},
      {"CALL sp_no_existe()", 1305, "42", "42000", kStatusCommandError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    const DbError e = errorOf([&] { conn.execute(c.sql); });
    EXPECT_EQ(e.number(), c.number);
    EXPECT_EQ(e.code(), c.number);
    EXPECT_EQ(e.kind(), c.kind);
    EXPECT_EQ(e.sqlState(), c.state);
    EXPECT_EQ(e.status(), c.status);
    EXPECT_FALSE(e.description().empty());
  }
  EXPECT_EQ(kStatusTableMissing, -2147217865);
  // The connection goes on working after a server error.
  EXPECT_EQ(scalar(conn, "SELECT 5"), 5);
}

TEST_F(ConnectionTest, ConnectFailuresBeforeAndAfterTheServerAnswered) {
  const DbError noServer =
      errorOf([] { Connection c("SERVER=127.0.0.1;PORT=1;UID=root;PWD=;CONN_TIMEOUT=2;"); });
  EXPECT_EQ(noServer.kind(), "1");
  EXPECT_EQ(noServer.number(), 2002u);
  const DbError denied = errorOf([] {
    Connection c("SERVER=127.0.0.1;PORT=" + std::to_string(teskal::testing::TestDatabase::port()) +
                 ";UID=" + teskal::testing::TestDatabase::user() + ";PWD={wrong;DATABASE=mysql};");
  });
  EXPECT_EQ(denied.number(), 1045u);
  EXPECT_EQ(denied.kind(), "28");
  EXPECT_EQ(denied.status(), kStatusPermission);
}

TEST_F(ConnectionTest, LostConnectionIsAFailureBeforeTheServerAnswered) {
  Connection other(connectionText());
  other.execute("KILL ?", {conn.threadId()});
  const DbError e = errorOf([&] { conn.execute("SELECT 1"); });
  EXPECT_EQ(e.kind(), "1");
  EXPECT_EQ(e.status(), kStatusFailed);
  // It stays lost: no silent reconnection.
  EXPECT_EQ(errorOf([&] { Recordset rs(conn, "SELECT 1"); }).kind(), "1");
}

// What the client library finds itself is told in Spanish, with the server it
// could not reach; the server's own texts pass as it gave them.
TEST_F(ConnectionTest, ClientFailuresAreDescribedInSpanish) {
  const DbError noServer =
      errorOf([] { Connection c("SERVER=127.0.0.1;PORT=1;UID=root;PWD=;CONN_TIMEOUT=2;"); });
  EXPECT_EQ(noServer.description(),
            "No se pudo conectar con el servidor de base de datos (127.0.0.1, puerto 1)");
  EXPECT_EQ(errorMessage("Conecta", noServer),
            "Se generó error en el Método Conecta             -  Error No. 2002 No se pudo "
            "conectar con el servidor de base de datos (127.0.0.1, puerto 1)");
  const DbError noSocket = errorOf([] { Connection c("SOCKET=/no/existe.sock;UID=root;PWD=;"); });
  EXPECT_EQ(noSocket.description(),
            "No se pudo conectar con el servidor de base de datos (socket /no/existe.sock)");

  Connection other(connectionText());
  other.execute("KILL ?", {conn.threadId()});
  const DbError lost = errorOf([&] { conn.execute("SELECT 1"); });
  EXPECT_TRUE(lost.isClientKind());
  if (lost.number() != 1927u) {  // the server's own "Connection was killed" may come first
    EXPECT_EQ(lost.description(), "Se perdió la conexión con el servidor de base de datos")
        << lost.number();
  }

  const DbError server = errorOf([&] { other.execute("SELECT * FROM no_existe"); });
  EXPECT_EQ(server.description(), "Table '" + db().name() + ".no_existe' doesn't exist");
  const DbError denied = errorOf([] {
    Connection c("SERVER=127.0.0.1;PORT=" + std::to_string(teskal::testing::TestDatabase::port()) +
                 ";UID=nadie;PWD=x;");
  });
  EXPECT_EQ(denied.description().rfind("Access denied for user 'nadie'", 0), 0u)
      << denied.description();
}

// The keep-alive opens a lost connection again: a connection the server
// dropped says so, and opens like a new one.
TEST_F(ConnectionTest, ALostConnectionClosesItselfAndOpensAgain) {
  Transaction tx(conn);
  conn.execute("INSERT INTO t_conn (txt) VALUES ('antes de perderse')");
  Connection other(connectionText());
  other.execute("KILL ?", {conn.threadId()});
  EXPECT_TRUE(errorOf([&] { conn.execute("SELECT 1"); }).isClientKind());
  EXPECT_FALSE(conn.isOpen());
  EXPECT_THROW(tx.commit(), DbError) << "nothing was saved";

  conn.open(connectionText());
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_conn WHERE txt = 'antes de perderse'"), 0);
  Transaction again(conn);
  conn.execute("INSERT INTO t_conn (txt) VALUES ('reabierta')");
  again.commit();
  EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM t_conn WHERE txt = 'reabierta'"), 1);
}

// Until the server's session `id` is gone (its socket closed).
static void waitGone(Connection& watch, std::uint64_t id) {
  for (int i = 0; i < 250; ++i) {
    Recordset rs(watch, "SELECT COUNT(*) FROM information_schema.processlist WHERE id = ?", {id});
    if (rs[0].int64() == 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ADD_FAILURE() << "session " << id << " still there";
}

// A cluster's nodes are tried in order: a dead one is passed over, and a
// connection its node closed opens on the next that answers before its next
// statement, which goes there with nothing told.
TEST_F(ConnectionTest, OpensOnTheFirstNodeThatAnswers) {
  ConnectionText lista = parseConnectionText(connectionText());
  const std::string vivo = "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port());
  lista.server = "127.0.0.1:1," + vivo;
  Connection c;
  c.open(lista);
  EXPECT_EQ(scalar(c, "SELECT @@wsrep_sync_wait"), 1) << "reads wait for the group's commits";
  Connection other(connectionText());
  const std::uint64_t id = c.threadId();
  other.execute("KILL ?", {id});
  waitGone(other, id);
  EXPECT_EQ(scalar(c, "SELECT 1"), 1);
  EXPECT_NE(c.threadId(), id);
  EXPECT_EQ(c.reopenings(), 1u);

  lista.server = "127.0.0.1:1,127.0.0.1:2";
  const DbError nadie = errorOf([&] { Connection().open(lista); });
  EXPECT_TRUE(nadie.isClientKind());
  EXPECT_NE(nadie.description().find("127.0.0.1, puerto 1; 127.0.0.1, puerto 2"), std::string::npos)
      << nadie.description();
}

// A cluster's connection lost under a statement: that statement's failure is
// told (it may have run: it is not sent again) and the next one works, on a
// live node. Lost inside a transaction it stays closed: nothing of the
// transaction runs on a new session. One server's stays closed (above).
TEST_F(ConnectionTest, AClusterConnectionLostUnderAStatementTellsItOnceAndGoesOn) {
  ConnectionText lista = parseConnectionText(connectionText());
  lista.server =
      "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port()) + ",127.0.0.1:1";
  Connection c;
  c.open(lista);
  Connection other(connectionText());
  const std::uint64_t id = c.threadId();
  std::thread matar([&] {
    Connection watch(connectionText());
    for (int i = 0; i < 250; ++i) {
      Recordset rs(watch,
                   "SELECT COUNT(*) FROM information_schema.processlist WHERE id = ? AND info "
                   "LIKE 'SELECT SLEEP%'",
                   {id});
      if (rs[0].int64() > 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    watch.execute("KILL ?", {id});
  });
  const DbError e = errorOf([&] { c.execute("SELECT SLEEP(20)"); });
  matar.join();
  EXPECT_TRUE(e.isClientKind()) << e.number();
  EXPECT_TRUE(c.isOpen()) << "open again for the next statement";
  EXPECT_EQ(scalar(c, "SELECT 1"), 1);
  EXPECT_EQ(c.reopenings(), 1u);

  {
    Transaction tx(c);
    c.execute("INSERT INTO t_conn (txt) VALUES ('en la transacción perdida')");
    const std::uint64_t enTx = c.threadId();
    other.execute("KILL ?", {enTx});
    waitGone(other, enTx);
    EXPECT_TRUE(
        errorOf([&] { c.execute("INSERT INTO t_conn (txt) VALUES ('después')"); }).isClientKind());
    EXPECT_FALSE(c.isOpen());
    EXPECT_TRUE(
        errorOf([&] { c.execute("INSERT INTO t_conn (txt) VALUES ('sola')"); }).isClientKind())
        << "no silent reconnection inside the transaction";
    EXPECT_THROW(tx.commit(), DbError);
  }
  EXPECT_EQ(scalar(other,
                   "SELECT COUNT(*) FROM t_conn WHERE txt IN ('en la transacción "
                   "perdida', 'después', 'sola')"),
            0);
  EXPECT_EQ(c.reopenings(), 1u);
}

// A server that stops answering does not hold a connection that asked for a
// read limit: it counts as lost.
TEST_F(ConnectionTest, AReadTimeoutEndsAWaitForAnAnswer) {
  Connection corta(connectionText() + "READ_TIMEOUT=1;");
  const auto inicio = std::chrono::steady_clock::now();
  const DbError e = errorOf([&] { corta.execute("SELECT SLEEP(20)"); });
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
  EXPECT_EQ(e.description(), "Se perdió la conexión con el servidor de base de datos");
  EXPECT_FALSE(corta.isOpen());
  EXPECT_EQ(scalar(conn, "SELECT SLEEP(1.5)"), 0) << "no limit unless asked";
}

// A transaction of the connection's old session never reaches its new one.
TEST_F(ConnectionTest, ATransactionEndsWithItsConnectionsSession) {
  auto vieja = std::make_unique<Transaction>(conn);
  conn.execute("INSERT INTO t_conn (txt) VALUES ('sesión vieja')");
  conn.open(connectionText());
  {
    Transaction nueva(conn);
    conn.execute("INSERT INTO t_conn (txt) VALUES ('sesión nueva')");
    vieja.reset();  // its rollback must not undo the new session's work
    EXPECT_TRUE(nueva.active());
    nueva.commit();
  }
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_conn WHERE txt LIKE 'sesión %'"), 1);

  Transaction perdida(conn);
  conn.close();
  EXPECT_THROW(perdida.commit(), DbError);
  EXPECT_FALSE(perdida.active());
  {
    auto propia = std::make_unique<Connection>(connectionText());
    Transaction sola(*propia);
    propia.reset();  // the transaction outlives its connection harmlessly
  }
}

TEST_F(ConnectionTest, InsertRowsInOneStatementWithBoundValues) {
  conn.execute("CREATE TEMPORARY TABLE t_filas (txt VARCHAR(50) NOT NULL, num INT NULL)");
  const Value filas[] = {"uno", 1, "'); DROP TABLE t_conn; --", Value(), "ñandú \\", -3};
  EXPECT_EQ(conn.insertRows("t_filas", {"txt", "num"}, filas), 3u);
  Recordset rs(conn, "SELECT txt, num FROM t_filas ORDER BY num");
  std::vector<std::string> leidas;
  for (; !rs.eof(); rs.moveNext())
    leidas.push_back(rs["txt"].str() + "|" + (rs["num"].isNull() ? "NULL" : rs["num"].str()));
  EXPECT_EQ(leidas,
            (std::vector<std::string>{"'); DROP TABLE t_conn; --|NULL", "ñandú \\|-3", "uno|1"}));

  const Value incompleta[] = {"x", 1, "y"};
  EXPECT_EQ(errorOf([&] {
              conn.insertRows("t_filas", {"txt", "num"}, incompleta);
            }).number(),
            2031u);
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_filas"), 3) << "nothing of it was written";
  EXPECT_EQ(
      errorOf([&] { conn.insertRows("t_filas`; DROP TABLE t_conn; --", {"txt"}, filas); }).number(),
      1146u)
      << "a table name is quoted whole";
}

TEST_F(ConnectionTest, StandardErrorMessage) {
  const DbError server("42", 1146, "42S02", kStatusTableMissing, "Table 'x.t' doesn't exist");
  EXPECT_EQ(errorMessage("Abre RS", server),
            "Se generó error en el Método Abre RS             -  Error Id. Table 'x.t' doesn't "
            "exist");
  const DbError client("1", 2013, "HY000", kStatusFailed, "Lost connection");
  EXPECT_EQ(errorMessage("Conecta al Servidor", client),
            "Se generó error en el Método Conecta al Servidor -  Error No. 2013 Lost connection");
  EXPECT_EQ(errorMessage("Un nombre de método muy largo", client),
            "Se generó error en el Método Un nombre de método -  Error No. 2013 Lost connection");
  const DbError longOne("HY", 1, "HY000", kStatusFailed, std::string(300, 'x'));
  EXPECT_EQ(errorMessage("m", longOne).size(), std::string("Se generó error en el Método ").size() +
                                                   20 + std::string("-  Error Id. ").size() + 256);
}

TEST_F(ConnectionTest, TransactionRollsBackWhenNotCommitted) {
  const auto before = scalar(conn, "SELECT COUNT(*) FROM t_conn");
  try {
    Transaction tx(conn);
    conn.execute("INSERT INTO t_conn (txt) VALUES ('a medias')");
    conn.execute("INSERT INTO no_existe VALUES (1)");
    tx.commit();
    FAIL() << "the second insert should fail";
  } catch (const DbError& e) {
    EXPECT_EQ(e.status(), kStatusTableMissing);
  }
  Connection other(connectionText());
  EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM t_conn"), before);
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_conn WHERE txt = 'a medias'"), 0);
  {
    Transaction tx(conn);
    conn.execute("INSERT INTO t_conn (txt) VALUES ('completo')");
    EXPECT_THROW(Transaction nested(conn), DbError);
    tx.commit();
  }
  EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM t_conn WHERE txt = 'completo'"), 1);
}

TEST_F(ConnectionTest, CommitOnALostConnectionFails) {
  Transaction tx(conn);
  conn.execute("INSERT INTO t_conn (txt) VALUES ('perdido')");
  Connection other(connectionText());
  other.execute("KILL ?", {conn.threadId()});
  EXPECT_THROW(tx.commit(), DbError);
  EXPECT_EQ(scalar(other, "SELECT COUNT(*) FROM t_conn WHERE txt = 'perdido'"), 0);
}

TEST_F(ConnectionTest, ForUpdateHoldsTheRowUntilTheTransactionEnds) {
  Connection second(connectionText());
  second.execute("SET SESSION innodb_lock_wait_timeout = 1");
  {
    Transaction tx(conn);
    Recordset rs(conn, "SELECT valor FROM t_cont WHERE id = ? FOR UPDATE", {1});
    const auto valor = rs["valor"].int64();
    const DbError e =
        errorOf([&] { second.execute("UPDATE t_cont SET valor = valor + 100 WHERE id = 1"); });
    EXPECT_EQ(e.number(), 1205u) << "the other session must wait for the lock";
    // Told in plain words, never the server's English.
    EXPECT_EQ(e.description(),
              "El servidor está ocupado: la grabación no se hizo; intente de nuevo");
    conn.execute("UPDATE t_cont SET valor = ? WHERE id = ?", {valor + 1, 1});
    tx.commit();
  }
  second.execute("UPDATE t_cont SET valor = valor + 100 WHERE id = 1");
  EXPECT_EQ(scalar(conn, "SELECT valor FROM t_cont WHERE id = 1"), 111);
}

// What a cluster's node answers when it is busy, not in service or cannot
// replicate a commit, each with the node's own English text: the person is
// told in Spanish what happened and what to do, never the server's words.
TEST_F(ConnectionTest, TheClusterFailuresAreToldInSpanish) {
  struct Caso {
    unsigned numero;
    const char* ingles;
    const char* dicho;
  };
  const std::vector<Caso> casos = {
      {1213, "Deadlock found when trying to get lock; try restarting transaction",
       "El servidor está ocupado: la grabación no se hizo; intente de nuevo"},
      {1205, "Lock wait timeout exceeded; try restarting transaction",
       "El servidor está ocupado: la grabación no se hizo; intente de nuevo"},
      {1047, "WSREP has not yet prepared node for application use",
       "El servidor de base de datos no está listo: la operación no se hizo; intente de nuevo en "
       "unos segundos"},
      {1180,
       "Error while appending streaming replication fragment(provider status: Not connected to "
       "Primary Component)",
       "El servidor de base de datos no pudo terminar la grabación: no se hizo; intente de nuevo"},
  };
  for (const Caso& c : casos) {
    const DbError e = errorOf([&] {
      conn.execute("SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = " + std::to_string(c.numero) +
                   ", MESSAGE_TEXT = '" + c.ingles + "'");
    });
    EXPECT_EQ(e.number(), c.numero);
    EXPECT_EQ(e.description(), c.dicho) << c.numero;
    EXPECT_EQ(std::string(e.what()).find(c.ingles), std::string::npos) << e.what();
  }
}

// A statement outside a transaction that a cluster's node refuses for being
// out of service (here: a routine that refuses while the session carries a
// mark, which a new session does not) is sent again on the next node; one
// server's refusal, or one inside a transaction, is thrown.
TEST_F(ConnectionTest, AStatementRefusedByANodeOutOfServiceRunsOnTheNextNode) {
  conn.execute("DROP PROCEDURE IF EXISTS p_fuera_de_servicio");
  conn.execute(
      "CREATE PROCEDURE p_fuera_de_servicio() BEGIN IF @fuera = 1 THEN SIGNAL SQLSTATE '08S01' "
      "SET MYSQL_ERRNO = 1047, MESSAGE_TEXT = 'WSREP has not yet prepared node for application "
      "use'; END IF; INSERT INTO t_conn (txt) VALUES ('en el otro nodo'); END");
  const std::string vivo = "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port());
  ConnectionText lista = parseConnectionText(connectionText());
  lista.server = vivo + ",127.0.0.1:1";
  Connection nodo;
  nodo.open(lista);
  nodo.execute("SET @fuera = 1");
  nodo.execute("CALL p_fuera_de_servicio()");
  EXPECT_EQ(nodo.openedWith()->server, "127.0.0.1:1," + vivo) << "the next node first";
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_conn WHERE txt = 'en el otro nodo'"), 1);

  nodo.execute("SET @fuera = 1");
  {
    Transaction tx(nodo);
    EXPECT_EQ(errorOf([&] { nodo.execute("CALL p_fuera_de_servicio()"); }).number(), 1047u);
  }
  conn.execute("SET @fuera = 1");
  EXPECT_EQ(errorOf([&] { conn.execute("CALL p_fuera_de_servicio()"); }).number(), 1047u);
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_conn WHERE txt = 'en el otro nodo'"), 1);
  conn.execute("DROP PROCEDURE p_fuera_de_servicio");
}

// Many sessions start at the same moment (a form's workers, the point of sale's
// tills after a restart): each round is a fresh process whose 32 threads open
// together their first connections, as an account the ed25519 plugin signs in.
TEST_F(ConnectionTest, ConnectionsOpenedTogetherFromThreadsAllOpen) {
  const std::string cuenta = "tk_juntas_" + std::to_string(getpid());
  conn.execute("CREATE OR REPLACE USER '" + cuenta +
               "'@'%' IDENTIFIED VIA ed25519 USING PASSWORD('juntas-clave')");
  // The account belongs to the whole server: dropped however the test ends.
  struct Quitar {
    Connection& conn;
    std::string cuenta;
    ~Quitar() { conn.execute("DROP USER IF EXISTS '" + cuenta + "'@'%'"); }
  } quitar{conn, cuenta};
  ConnectionText texto = parseConnectionText(connectionText());
  texto.user = cuenta;
  texto.password = "juntas-clave";
  texto.database.clear();
  for (int ronda = 0; ronda < 50; ++ronda) {
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      close(canal[0]);
      std::latch salida(32);
      std::atomic<bool> fallo{false};
      std::string primerError;
      std::vector<std::thread> hilos;
      for (int i = 0; i < 32; ++i)
        hilos.emplace_back([&] {
          salida.arrive_and_wait();
          try {
            Connection c;
            c.open(texto);
          } catch (const std::exception& e) {
            if (!fallo.exchange(true)) primerError = e.what();
          }
        });
      for (auto& h : hilos) h.join();
      if (write(canal[1], primerError.data(), primerError.size()) < 0) _exit(2);
      _exit(fallo ? 1 : 0);
    }
    close(canal[1]);
    std::string error;
    char buf[512];
    for (ssize_t n; (n = read(canal[0], buf, sizeof buf)) > 0;) error.append(buf, n);
    close(canal[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
        << "ronda " << ronda << ": " << error;
  }
}

// Values that do not fit their column are refused with a Spanish text that
// names the field, and nothing of the write stays: on its own, in a
// transaction, and with the session's mode taken back to the server's old
// default (a company's server run non-strict), where only the warning the
// server leaves tells the cut.
TEST_F(ConnectionTest, ValuesThatDoNotFitAreRefusedAndNothingIsStored) {
  conn.execute(
      "CREATE TABLE IF NOT EXISTS t_estricto (id INT PRIMARY KEY, cab_concepto VARCHAR(100) NULL, "
      "cab_valor DECIMAL(17,2) NULL, cab_cantidad INT NULL, cab_fecha DATE NULL)");
  struct Caso {
    const char* nombre;
    const char* columna;
    Value valor;
    const char* texto;
  };
  const Caso casos[] = {
      {"10^15 en dinero", "cab_valor", Value::decimal("1000000000000000"),
       "El valor del campo \"Valor\" está fuera del rango permitido"},
      {"10^20 en dinero", "cab_valor", Value::decimal("100000000000000000000"),
       "El valor del campo \"Valor\" está fuera del rango permitido"},
      {"espacios de más", "cab_concepto", "abc" + std::string(100, ' '),
       "El valor del campo \"Concepto\" no se puede guardar tal como está"},
      {"hora en una fecha", "cab_fecha", std::string("2026-02-03 10:00:00"),
       "El valor del campo \"Fecha\" no se puede guardar tal como está"},
      {"texto de 10.000", "cab_concepto", std::string(10000, 'x'),
       "El texto del campo \"Concepto\" es más largo de lo que admite"},
      {"UTF-8 inválido", "cab_concepto",
       std::string("AN\xD1"
                   "A"),
       "El texto del campo \"Concepto\" tiene caracteres no válidos"},
      {"entero enorme", "cab_cantidad", Value::decimal("99999999999"),
       "El valor del campo \"Cantidad\" está fuera del rango permitido"},
      {"número con letras", "cab_cantidad", std::string("12abc"),
       "El valor del campo \"Cantidad\" no se puede guardar tal como está"},
      {"fecha imposible", "cab_fecha", std::string("2026-02-30"),
       "El valor del campo \"Fecha\" no es válido"},
  };
  for (const char* modo : {"", "NO_ENGINE_SUBSTITUTION"}) {
    if (*modo) conn.execute("SET SESSION sql_mode = ?", {modo});
    for (const bool enTransaccion : {false, true}) {
      for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + (*modo ? ", sin modo estricto" : "") +
                     (enTransaccion ? ", en transacción" : ", sola"));
        const std::string columna = c.columna;
        const auto e = refusedBy([&] {
          std::optional<Transaction> tx;
          if (enTransaccion) tx.emplace(conn);
          conn.execute("INSERT INTO t_estricto (id, " + columna + ") VALUES (1, ?)", {c.valor});
          if (tx) tx->commit();
        });
        ASSERT_TRUE(e);
        EXPECT_EQ(e->status(), kStatusDataOverflow);
        EXPECT_EQ(e->column(), c.columna);
        // Without strict mode the server cuts and warns instead: the same
        // field, told in fewer words.
        if (*modo)
          EXPECT_NE(e->description().find("del campo \""), std::string::npos) << e->description();
        else
          EXPECT_EQ(e->description().rfind(c.texto, 0), 0u) << e->description();
        EXPECT_EQ(e->description().find(c.columna), std::string::npos) << e->description();
        EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_estricto"), 0);
        // An UPDATE is held to the same.
        conn.execute("INSERT INTO t_estricto (id) VALUES (2)");
        EXPECT_TRUE(refusedBy([&] {
          conn.execute("UPDATE t_estricto SET " + columna + " = ? WHERE id = 2", {c.valor});
        }));
        EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_estricto WHERE " + columna + " IS NULL"), 1);
        conn.execute("DELETE FROM t_estricto");
      }
    }
  }
  conn.execute("SET SESSION sql_mode = ?", {kSqlMode});
  // The form's caption in place of the readable column name.
  const auto e = refusedBy([&] {
    conn.execute("INSERT INTO t_estricto (id, cab_concepto) VALUES (1, ?)",
                 {std::string(101, 'a')});
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->text("Concepto del comprobante"),
            "El texto del campo \"Concepto del comprobante\" es más largo de lo que admite");
  // What fits goes in as given.
  conn.execute("INSERT INTO t_estricto (id, cab_concepto, cab_valor) VALUES (1, ?, ?)",
               {std::string(100, 'a'), Value::decimal("999999999999999.99")});
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_estricto WHERE cab_valor = 999999999999999.99"),
            1);
  conn.execute("DROP TABLE t_estricto");
}

// A number with more decimals than its DECIMAL column keeps is stored as the
// table rounds it, half away from zero to the column's scale, never cut: the
// server's note of that rounding is no refusal, on its own, in a
// transaction, in an INSERT or an UPDATE.
TEST_F(ConnectionTest, ExtraDecimalsAreRoundedByTheTable) {
  conn.execute(
      "CREATE TABLE t_redondeo (id INT PRIMARY KEY, cab_valor DECIMAL(17,2) NULL, "
      "cab_tasa DECIMAL(14,3) NULL)");
  const struct {
    const char* dado;
    const char* valor;
    const char* tasa;
  } casos[] = {{"4.3257", "4.33", "4.326"},
               {"0.005", "0.01", "0.005"},
               {"-0.005", "-0.01", "-0.005"},
               {"-4.3249", "-4.32", "-4.325"},
               {"12.3449", "12.34", "12.345"}};
  int id = 0;
  for (const bool enTransaccion : {false, true}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.dado) + (enTransaccion ? ", en transacción" : ", sola"));
      ++id;
      std::optional<Transaction> tx;
      if (enTransaccion) tx.emplace(conn);
      conn.execute("INSERT INTO t_redondeo (id, cab_valor) VALUES (?, ?)",
                   {id, Value::decimal(c.dado)});
      conn.execute("UPDATE t_redondeo SET cab_tasa = ? WHERE id = ?", {Value::decimal(c.dado), id});
      if (tx) tx->commit();
      Recordset rs(conn, "SELECT cab_valor, cab_tasa FROM t_redondeo WHERE id = ?", {id});
      ASSERT_FALSE(rs.eof());
      EXPECT_EQ(rs["cab_valor"].decimal(), teskal::Decimal::fromString(c.valor));
      EXPECT_EQ(rs["cab_tasa"].decimal(), teskal::Decimal::fromString(c.tasa));
    }
  }
  // Rounding that leaves the column's range is still refused.
  EXPECT_TRUE(refusedBy([&] {
    conn.execute("INSERT INTO t_redondeo (id, cab_valor) VALUES (99, ?)",
                 {Value::decimal("999999999999999.995")});
  }));
  EXPECT_EQ(scalar(conn, "SELECT COUNT(*) FROM t_redondeo WHERE id = 99"), 0);
  conn.execute("DROP TABLE t_redondeo");
}

TEST_F(ConnectionTest, EverySessionIsStrictAndSkippedDuplicatesAreNoFault) {
  Connection otra(connectionText());
  Recordset rs(otra, "SELECT @@SESSION.sql_mode");
  EXPECT_EQ(rs[0].str(), kSqlMode);
  // INSERT IGNORE asks to skip duplicates: that warning is no fault, a cut
  // value beside it still is.
  otra.execute("INSERT IGNORE INTO t_cont VALUES (1, 10)");
  EXPECT_EQ(scalar(otra, "SELECT COUNT(*) FROM t_cont"), 1);
  EXPECT_TRUE(refusedBy([&] {
    otra.execute("INSERT IGNORE INTO t_cont VALUES (2, ?)",
                 {Value::decimal("100000000000000000000")});
  }));
  EXPECT_EQ(scalar(otra, "SELECT COUNT(*) FROM t_cont"), 1);
  // A routine's write is refused too (the routine keeps the strict mode it
  // was made under).
  otra.execute(
      "CREATE PROCEDURE sp_t_redondea(IN v VARCHAR(300)) INSERT INTO t_conn (txt) VALUES (v)");
  const auto antes = scalar(otra, "SELECT COUNT(*) FROM t_conn");
  EXPECT_TRUE(refusedBy([&] { otra.execute("CALL sp_t_redondea(?)", {std::string(300, 'x')}); }));
  EXPECT_EQ(scalar(otra, "SELECT COUNT(*) FROM t_conn"), antes);
  otra.execute("DROP PROCEDURE sp_t_redondea");
}

}  // namespace
