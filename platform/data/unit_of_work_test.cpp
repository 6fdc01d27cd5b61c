#include "platform/data/unit_of_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal::data;

constexpr Counter kTipo{"t_num", "prox", "tipo = ?"};

class UnitOfWorkTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Connection c(connectionText());
    c.execute("CREATE TABLE t_num (tipo VARCHAR(2) PRIMARY KEY, prox INT NOT NULL)");
    c.execute("CREATE TABLE t_fila (id INT PRIMARY KEY, valor INT NOT NULL)");
    c.execute("CREATE TABLE t_marca (txt VARCHAR(20) NOT NULL)");
    c.execute("CREATE TABLE t_peso (n INT NOT NULL)");
  }

  void SetUp() override {
    conn.execute("DELETE FROM t_num");
    conn.execute("INSERT INTO t_num VALUES ('FV', 1), ('NC', 50)");
    conn.execute("DELETE FROM t_fila");
    conn.execute("INSERT INTO t_fila VALUES (1, 0), (2, 0)");
    conn.execute("DELETE FROM t_marca");
  }

  std::int64_t scalar(std::string_view sql) {
    Recordset rs(conn, sql);
    return rs[0].int64();
  }

  static unsigned errorNumber(const std::function<void()>& f) {
    try {
      f();
    } catch (const DbError& e) {
      return e.number();
    }
    return 0;
  }

  // Whether the session `id` is waiting in a statement that starts with `start`.
  bool waitsIn(std::uint64_t id, const std::string& start) {
    Connection watch(connectionText());
    for (int i = 0; i < 200; ++i) {
      Recordset rs(watch,
                   "SELECT COUNT(*) FROM information_schema.processlist WHERE id = ? AND info "
                   "LIKE ?",
                   {id, start + "%"});
      if (rs[0].int64() > 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  Connection conn{connectionText()};
};

TEST_F(UnitOfWorkTest, NextNumberTakesTheCounterRowsNumberAndStoresTheNext) {
  runUnitOfWork(conn, [&](Transaction& tx) {
    EXPECT_EQ(nextNumber(tx, kTipo, {"FV"}), 1);
    EXPECT_EQ(nextNumber(tx, kTipo, {"FV"}), 2);
    EXPECT_EQ(nextNumber(tx, kTipo, {"NC"}), 50);
  });
  EXPECT_EQ(scalar("SELECT prox FROM t_num WHERE tipo = 'FV'"), 3);
  EXPECT_EQ(scalar("SELECT prox FROM t_num WHERE tipo = 'NC'"), 51);

  // A save rolled back leaves no gap.
  runUnitOfWork(conn, [&](Transaction& tx) {
    EXPECT_EQ(nextNumber(tx, kTipo, {"FV"}), 3);
    tx.rollback();
  });
  Transaction tx(conn);
  EXPECT_EQ(nextNumber(tx, kTipo, {"FV"}), 3);
}

TEST_F(UnitOfWorkTest, NextNumberRefusesACounterThatIsNotOneRow) {
  Transaction tx(conn);
  struct Caso {
    Counter counter;
    std::initializer_list<Value> key;
  };
  for (const Caso& c : {Caso{kTipo, {"XX"}}, Caso{{"t_num", "prox", "prox > ?"}, {0}},
                        Caso{{"t_num; DROP TABLE t_num", "prox", "tipo = ?"}, {"FV"}},
                        Caso{{"t_num", "prox = 0,prox", "tipo = ?"}, {"FV"}}}) {
    try {
      nextNumber(tx, c.counter, c.key);
      ADD_FAILURE() << c.counter.table << " " << c.counter.where;
    } catch (const DbError& e) {
      EXPECT_TRUE(e.isClientKind()) << e.description();
    }
  }
  tx.commit();
  EXPECT_EQ(scalar("SELECT SUM(prox) FROM t_num"), 51) << "nothing moved";
  EXPECT_NE(errorNumber([&] { nextNumber(tx, kTipo, {"FV"}); }), 0u) << "outside a transaction";
}

TEST_F(UnitOfWorkTest, SessionsTakingNumbersAtOnceNeverShareOne) {
  constexpr int kSesiones = 4, kCada = 40;
  std::vector<std::vector<std::int64_t>> tomados(kSesiones);
  std::atomic<int> fallos = 0;
  std::vector<std::thread> hilos;
  for (int s = 0; s < kSesiones; ++s) {
    hilos.emplace_back([&, s] {
      Connection c(connectionText());
      for (int i = 0; i < kCada; ++i) {
        try {
          runUnitOfWork(c, [&](Transaction& tx) {
            const std::int64_t n = nextNumber(tx, kTipo, {"FV"});
            c.execute("INSERT INTO t_marca VALUES (?)", {n});
            tx.commit();
            tomados[s].push_back(n);
          });
        } catch (const DbError&) {
          ++fallos;
        }
      }
    });
  }
  for (auto& h : hilos) h.join();
  EXPECT_EQ(fallos, 0);
  std::set<std::int64_t> todos;
  for (const auto& t : tomados) todos.insert(t.begin(), t.end());
  EXPECT_EQ(todos.size(), std::size_t{kSesiones * kCada});
  EXPECT_EQ(*todos.begin(), 1);
  EXPECT_EQ(*todos.rbegin(), kSesiones * kCada);
  EXPECT_EQ(scalar("SELECT COUNT(DISTINCT txt) FROM t_marca"), kSesiones * kCada);
}

TEST_F(UnitOfWorkTest, DeadlockRunsTheWholeWorkAgain) {
  // The other session locks row 2 and has written much (so the server gives
  // up this one, the lighter), then waits for row 1, which this one holds.
  Connection otra(connectionText());
  otra.execute("START TRANSACTION");
  otra.execute("UPDATE t_fila SET valor = valor + 10 WHERE id = 2");
  otra.execute("INSERT INTO t_peso SELECT seq FROM seq_1_to_200");
  std::thread espera;
  unsigned falloOtra = 0;
  int intentos = 0;
  runUnitOfWork(conn, [&](Transaction&) {
    ++intentos;
    conn.execute("INSERT INTO t_marca VALUES (?)", {"intento " + std::to_string(intentos)});
    conn.execute("UPDATE t_fila SET valor = valor + 1 WHERE id = 1");
    if (intentos == 1) {
      espera = std::thread([&] {
        falloOtra = errorNumber([&] {
          otra.execute("UPDATE t_fila SET valor = valor + 10 WHERE id = 1");
          otra.execute("COMMIT");
        });
      });
      ASSERT_TRUE(waitsIn(otra.threadId(), "UPDATE t_fila"));
    }
    conn.execute("UPDATE t_fila SET valor = valor + 1 WHERE id = 2");
  });
  espera.join();
  EXPECT_EQ(falloOtra, 0u);
  EXPECT_EQ(intentos, 2);
  Recordset marcas(conn, "SELECT txt FROM t_marca");
  ASSERT_EQ(marcas.recordCount(), 1u) << "the first attempt left nothing";
  EXPECT_EQ(marcas["txt"].str(), "intento 2");
  EXPECT_EQ(scalar("SELECT SUM(valor) FROM t_fila"), 22);
}

// Sessions posting the same rows in other orders meet again and again on a
// busy server; each deadlock costs little, so the work keeps trying past the
// tries a lock wait gets.
TEST_F(UnitOfWorkTest, FourDeadlocksInARowStillEndInTheWorkCommitted) {
  constexpr int kBloqueos = 4;
  int intentos = 0;
  std::vector<unsigned> fallosOtra;
  runUnitOfWork(conn, [&](Transaction&) {
    ++intentos;
    conn.execute("INSERT INTO t_marca VALUES (?)", {"intento " + std::to_string(intentos)});
    conn.execute("UPDATE t_fila SET valor = valor + 1 WHERE id = 1");
    std::thread espera;
    Connection otra(connectionText());
    if (intentos <= kBloqueos) {
      // As in the test above: the other session, the heavier, holds row 2
      // and waits for row 1.
      otra.execute("START TRANSACTION");
      otra.execute("UPDATE t_fila SET valor = valor + 10 WHERE id = 2");
      otra.execute("INSERT INTO t_peso SELECT seq FROM seq_1_to_200");
      espera = std::thread([&] {
        try {
          otra.execute("UPDATE t_fila SET valor = valor + 10 WHERE id = 1");
          otra.execute("ROLLBACK");
          fallosOtra.push_back(0);
        } catch (const DbError& e) {
          fallosOtra.push_back(e.number());
        }
      });
      ASSERT_TRUE(waitsIn(otra.threadId(), "UPDATE t_fila"));
    }
    struct Unir {
      std::thread& t;
      ~Unir() {
        if (t.joinable()) t.join();
      }
    } unir{espera};
    conn.execute("UPDATE t_fila SET valor = valor + 1 WHERE id = 2");
  });
  EXPECT_EQ(intentos, kBloqueos + 1);
  EXPECT_EQ(fallosOtra, std::vector<unsigned>(kBloqueos, 0u));
  Recordset marcas(conn, "SELECT txt FROM t_marca");
  ASSERT_EQ(marcas.recordCount(), 1u) << "no failed attempt left anything";
  EXPECT_EQ(marcas["txt"].str(), "intento " + std::to_string(kBloqueos + 1));
  EXPECT_EQ(scalar("SELECT SUM(valor) FROM t_fila"), 2);
}

// A deadlock the work caught and went past has rolled the transaction back
// already (on a cluster too, where another node's commit won): its COMMIT
// would answer OK for nothing, so the whole work runs again.
TEST_F(UnitOfWorkTest, ADeadlockTheWorkWentPastStillRunsItAgain) {
  Connection otra(connectionText());
  otra.execute("START TRANSACTION");
  otra.execute("UPDATE t_fila SET valor = valor + 10 WHERE id = 2");
  otra.execute("INSERT INTO t_peso SELECT seq FROM seq_1_to_200");
  std::thread espera;
  int intentos = 0;
  runUnitOfWork(conn, [&](Transaction&) {
    ++intentos;
    conn.execute("INSERT INTO t_marca VALUES (?)", {"intento " + std::to_string(intentos)});
    conn.execute("UPDATE t_fila SET valor = valor + 1 WHERE id = 1");
    if (intentos == 1) {
      espera = std::thread([&] {
        otra.execute("UPDATE t_fila SET valor = valor + 10 WHERE id = 1");
        otra.execute("COMMIT");
      });
      ASSERT_TRUE(waitsIn(otra.threadId(), "UPDATE t_fila"));
    }
    try {
      conn.execute("UPDATE t_fila SET valor = valor + 1 WHERE id = 2");
    } catch (const DbError& e) {
      EXPECT_EQ(e.number(), kErrorDeadlock);
    }
  });
  espera.join();
  EXPECT_EQ(intentos, 2);
  Recordset marcas(conn, "SELECT txt FROM t_marca");
  ASSERT_EQ(marcas.recordCount(), 1u);
  EXPECT_EQ(marcas["txt"].str(), "intento 2");
  EXPECT_EQ(scalar("SELECT SUM(valor) FROM t_fila"), 22);
}

// A connection lost before the COMMIT saved nothing: the work runs again on
// the connection opened anew (on a cluster, on the next node).
TEST_F(UnitOfWorkTest, AConnectionLostBeforeTheCommitRunsTheWorkAgain) {
  Connection otra(connectionText());
  int intentos = 0;
  runUnitOfWork(conn, [&](Transaction&) {
    ++intentos;
    conn.execute("INSERT INTO t_marca VALUES (?)", {"intento " + std::to_string(intentos)});
    if (intentos == 1) otra.execute("KILL ?", {conn.threadId()});
    conn.execute("UPDATE t_fila SET valor = valor + 1 WHERE id = 1");
  });
  EXPECT_EQ(intentos, 2);
  Recordset marcas(otra, "SELECT txt FROM t_marca");
  ASSERT_EQ(marcas.recordCount(), 1u);
  EXPECT_EQ(marcas["txt"].str(), "intento 2");
}

// A cluster's node that refuses the work for a table's triggers it could not
// read refuses it again: the work runs again on the next node. One server's
// refusal is thrown at once.
TEST_F(UnitOfWorkTest, ANodeThatCouldNotReadATablesTriggersHandsTheWorkToTheNextNode) {
  const auto refusal = [](Connection& c, int& intentos) {
    return [&c, &intentos](Transaction&) {
      ++intentos;
      c.execute("INSERT INTO t_marca VALUES (?)", {"intento " + std::to_string(intentos)});
      if (intentos == 1)
        c.execute(
            "SIGNAL SQLSTATE '42000' SET MYSQL_ERRNO = 1064, MESSAGE_TEXT = 'Trigger "
            "''t_marca_ai'' has an error in its body: ''You have an error in your SQL syntax'''");
    };
  };
  const std::string vivo = "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port());
  ConnectionText lista = parseConnectionText(connectionText());
  lista.server = vivo + ",127.0.0.1:1";
  Connection nodo;
  nodo.open(lista);
  int intentos = 0;
  runUnitOfWork(nodo, refusal(nodo, intentos));
  EXPECT_EQ(intentos, 2);
  EXPECT_EQ(nodo.openedWith()->server, "127.0.0.1:1," + vivo) << "the next node first";
  Recordset marcas(conn, "SELECT txt FROM t_marca");
  ASSERT_EQ(marcas.recordCount(), 1u);
  EXPECT_EQ(marcas["txt"].str(), "intento 2");

  conn.execute("DELETE FROM t_marca");
  intentos = 0;
  EXPECT_EQ(errorNumber([&] { runUnitOfWork(conn, refusal(conn, intentos)); }), 1064u);
  EXPECT_EQ(intentos, 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM t_marca"), 0);
}

// A year whose tables the kernel did not find on a cluster's node is looked
// for once on the next node (a node may not see them for a moment after a
// stall); a year the next node lacks too is told, and one server's at once.
TEST_F(UnitOfWorkTest, AYearNotFoundOnANodeIsLookedForOnTheNextNode) {
  const auto sinAno = [](Connection& c, int veces, int& intentos) {
    return [&c, veces, &intentos](Transaction&) {
      ++intentos;
      c.execute("INSERT INTO t_marca VALUES (?)", {"intento " + std::to_string(intentos)});
      if (intentos <= veces)
        c.execute("SIGNAL SQLSTATE '45100' SET MESSAGE_TEXT = 'Año Sin Tablas de Movimiento'");
    };
  };
  const std::string vivo = "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port());
  ConnectionText lista = parseConnectionText(connectionText());
  lista.server = vivo + ",127.0.0.1:1";
  Connection nodo;
  nodo.open(lista);
  int intentos = 0;
  runUnitOfWork(nodo, sinAno(nodo, 1, intentos));
  EXPECT_EQ(intentos, 2);
  EXPECT_EQ(nodo.openedWith()->server, "127.0.0.1:1," + vivo) << "the next node first";
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM t_marca"), 1);

  for (Connection* c : {&nodo, &conn}) {
    conn.execute("DELETE FROM t_marca");
    intentos = 0;
    EXPECT_EQ(errorNumber([&] { runUnitOfWork(*c, sinAno(*c, 100, intentos)); }), 1644u);
    EXPECT_EQ(intentos, c == &nodo ? 2 : 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM t_marca"), 0);
  }
}

// A node taken out of service (a planned stop) refuses the statements of a
// work under way, its COMMIT too: the work runs whole on the next node, and
// nothing of the refused attempt is kept. One server's refusal is thrown.
TEST_F(UnitOfWorkTest, ANodeOutOfServiceHandsTheWorkToTheNextNode) {
  const std::string vivo = "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port());
  ConnectionText lista = parseConnectionText(connectionText());
  lista.server = vivo + ",127.0.0.1:1";
  const std::string negativa =
      "SIGNAL SQLSTATE '08S01' SET MYSQL_ERRNO = 1047, MESSAGE_TEXT = 'WSREP has not yet "
      "prepared node for application use'";
  for (const bool alFinal : {false, true}) {
    SCOPED_TRACE(alFinal ? "refused after writing" : "refused before writing");
    conn.execute("DELETE FROM t_marca");
    Connection nodo;
    nodo.open(lista);
    int intentos = 0;
    runUnitOfWork(nodo, [&](Transaction&) {
      ++intentos;
      if (intentos == 1 && !alFinal) nodo.execute(negativa);
      nodo.execute("INSERT INTO t_marca VALUES (?)", {"intento " + std::to_string(intentos)});
      if (intentos == 1 && alFinal) nodo.execute(negativa);
    });
    EXPECT_EQ(intentos, 2);
    EXPECT_EQ(nodo.openedWith()->server, "127.0.0.1:1," + vivo) << "the next node first";
    Recordset marcas(conn, "SELECT txt FROM t_marca");
    ASSERT_EQ(marcas.recordCount(), 1u);
    EXPECT_EQ(marcas["txt"].str(), "intento 2");
  }
  conn.execute("DELETE FROM t_marca");
  int intentos = 0;
  EXPECT_EQ(errorNumber([&] {
              runUnitOfWork(conn, [&](Transaction&) {
                ++intentos;
                conn.execute(negativa);
              });
            }),
            1047u);
  EXPECT_EQ(intentos, 1);
}

// Such a node closes its copies of the refused trigger's table
// (SP_REABRIR_TABLA) and the work runs there again; refused again by the
// same trigger after that, the work goes to the next node.
TEST_F(UnitOfWorkTest, ANodeThatCouldNotReadATablesTriggersClosesTheTableAndRunsTheWorkAgain) {
  conn.execute("CREATE TRIGGER t_fila_au AFTER UPDATE ON t_fila FOR EACH ROW SET @t_fila = 1");
  const std::string vivo = "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port());
  ConnectionText lista = parseConnectionText(connectionText());
  lista.server = vivo + ",127.0.0.1:1";
  struct Caso {
    int negativas;  // attempts refused by the trigger
    int intentos;   // attempts made
    bool otroNodo;  // ended on the next node
  } casos[] = {{1, 2, false}, {2, 3, true}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.negativas);
    conn.execute("DELETE FROM t_marca");
    Connection nodo;
    nodo.open(lista);
    int intentos = 0;
    runUnitOfWork(nodo, [&](Transaction&) {
      ++intentos;
      nodo.execute("INSERT INTO t_marca VALUES (?)", {"intento " + std::to_string(intentos)});
      nodo.execute("UPDATE t_fila SET valor = valor + 1 WHERE id = 1");
      if (intentos <= caso.negativas)
        nodo.execute(
            "SIGNAL SQLSTATE '42000' SET MYSQL_ERRNO = 1064, MESSAGE_TEXT = 'Trigger "
            "''t_fila_au'' has an error in its body: ''You have an error in your SQL syntax'''");
    });
    EXPECT_EQ(intentos, caso.intentos);
    EXPECT_EQ(nodo.openedWith()->server, caso.otroNodo ? "127.0.0.1:1," + vivo : lista.server);
    Recordset marcas(conn, "SELECT txt FROM t_marca");
    ASSERT_EQ(marcas.recordCount(), 1u);
    EXPECT_EQ(marcas["txt"].str(), "intento " + std::to_string(caso.intentos));
  }
  conn.execute("DROP TRIGGER t_fila_au");
}

// On a cluster's connection a save that keeps meeting conflicts (the commits
// of the other nodes winning) reruns longer, its pauses growing, before the
// person is told; the first reruns are as quick as on one server, where the
// limit stays.
TEST_F(UnitOfWorkTest, ConflictsOnAClusterRunAgainLongerWithGrowingPauses) {
  using std::chrono::milliseconds;
  EXPECT_LE(rerunPause(1, true).second, rerunPause(1, false).second);
  milliseconds shortest{0}, longest{0};
  for (int attempt = 1; attempt < conflictAttempts(true); ++attempt) {
    const auto [lo, hi] = rerunPause(attempt, true);
    EXPECT_LE(lo, hi);
    if (attempt > 1) {
      EXPECT_GE(hi, rerunPause(attempt - 1, true).second) << attempt;
    }
    shortest += lo;
    longest += hi;
  }
  EXPECT_GE(shortest, std::chrono::seconds(4)) << "a busy group's save waits for its turn";
  EXPECT_LE(longest, std::chrono::seconds(15)) << "and the person is told within seconds";

  const auto conflicts = [](Connection& c, int veces, int& intentos) {
    return [&c, veces, &intentos](Transaction&) {
      ++intentos;
      c.execute("INSERT INTO t_marca VALUES (?)", {"intento " + std::to_string(intentos)});
      if (intentos <= veces)
        c.execute(
            "SIGNAL SQLSTATE '40001' SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when "
            "trying to get lock'");
    };
  };
  const std::string vivo = "127.0.0.1:" + std::to_string(teskal::testing::TestDatabase::port());
  ConnectionText lista = parseConnectionText(connectionText());
  lista.server = vivo + ",127.0.0.1:1";
  Connection nodo;
  nodo.open(lista);
  constexpr int kMasQueAntes = 21;  // conflicts in a row, past the twenty reruns of before
  int intentos = 0;
  const auto inicio = std::chrono::steady_clock::now();
  runUnitOfWork(nodo, conflicts(nodo, kMasQueAntes, intentos));
  const auto tardo = std::chrono::steady_clock::now() - inicio;
  EXPECT_EQ(intentos, kMasQueAntes + 1);
  milliseconds esperas{0};
  for (int attempt = 1; attempt <= kMasQueAntes; ++attempt)
    esperas += rerunPause(attempt, true).first;
  EXPECT_GE(tardo, esperas);
  Recordset marcas(conn, "SELECT txt FROM t_marca");
  ASSERT_EQ(marcas.recordCount(), 1u);
  EXPECT_EQ(marcas["txt"].str(), "intento " + std::to_string(kMasQueAntes + 1));

  conn.execute("DELETE FROM t_marca");
  intentos = 0;
  EXPECT_EQ(errorNumber([&] { runUnitOfWork(conn, conflicts(conn, 100, intentos)); }),
            kErrorDeadlock);
  EXPECT_EQ(intentos, conflictAttempts(false)) << "one server's limit";
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM t_marca"), 0);
}

TEST_F(UnitOfWorkTest, LockWaitTimeoutIsRetriedThenThrownWithNothingWritten) {
  conn.execute("SET SESSION innodb_lock_wait_timeout = 1");
  Connection otra(connectionText());
  otra.execute("START TRANSACTION");
  otra.execute("UPDATE t_fila SET valor = 99 WHERE id = 1");
  int intentos = 0;
  const unsigned n = errorNumber([&] {
    runUnitOfWork(
        conn,
        [&](Transaction&) {
          ++intentos;
          conn.execute("INSERT INTO t_marca VALUES ('escrito')");
          conn.execute("UPDATE t_fila SET valor = 1 WHERE id = 1");
        },
        2);
  });
  EXPECT_EQ(n, kErrorLockWaitTimeout);
  EXPECT_EQ(intentos, 2);
  otra.execute("ROLLBACK");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM t_marca"), 0)
      << "the timed-out statement's transaction is rolled back whole";
}

TEST_F(UnitOfWorkTest, OtherFailuresAreThrownAtOnceAndRolledBack) {
  int intentos = 0;
  const unsigned n = errorNumber([&] {
    runUnitOfWork(conn, [&](Transaction&) {
      ++intentos;
      conn.execute("INSERT INTO t_marca VALUES ('a medias')");
      conn.execute("INSERT INTO t_fila VALUES (1, 0)");
    });
  });
  EXPECT_EQ(n, 1062u);
  EXPECT_EQ(intentos, 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM t_marca"), 0);
  // The connection is free for the next unit of work.
  runUnitOfWork(conn, [&](Transaction&) { conn.execute("INSERT INTO t_marca VALUES ('bien')"); });
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM t_marca"), 1);
}

}  // namespace
