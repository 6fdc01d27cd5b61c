#include "platform/data/transaction.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "platform/data/db_error.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"

namespace teskal::data {
namespace {

thread_local bool answerToLose = false;
thread_local std::function<void()> whileAnswerLost;
thread_local std::function<void()> beforeCommit;

// 128 random bits in hexadecimal.
std::string newToken() {
  std::random_device random;
  std::string token;
  for (int i = 0; i < 4; ++i)
    for (unsigned v = random(), j = 0; j < 8; ++j, v >>= 4) token += "0123456789abcdef"[v & 15];
  return token;
}

bool onCluster(const Connection& conn) {
  const auto& text = conn.openedWith();
  return text && text->socket.empty() && text->nodes().size() > 1;
}

enum class Settled { made, notMade, unknown };

// A COMMIT whose answer was lost, settled by its token on the connection
// opened again (on a cluster, on the next node: the one it was on is likely
// dead). Its reads wait for what the group committed, and a COMMIT the dead
// node had handed to the group is committed on every node that stays, so a
// token not seen is marked lost: from then on the COMMIT, if it is still on
// its way, conflicts with that row and is refused; if it got there first,
// the row of the mark is refused instead and the token is read again.
Settled settle(Connection& conn, const std::string& token) {
  const bool cluster = onCluster(conn);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    try {
      if (!conn.isOpen()) {
        if (cluster)
          conn.openOnNextNode();
        else
          conn.reopen();
      }
      {
        Recordset rs(conn, "CALL sp_grabacion_consultar(?)", {token});
        if (!rs.eof()) return rs[0].int64() == 0 ? Settled::made : Settled::notMade;
      }
      conn.execute("INSERT INTO sys_grabaciones (token, perdida) VALUES (?, 1)", {token});
      return Settled::notMade;
    } catch (const DbError& e) {
      const bool again = e.number() == ER_DUP_ENTRY || e.number() == ER_LOCK_DEADLOCK ||
                         e.number() == ER_LOCK_WAIT_TIMEOUT || !conn.isOpen() || e.isClientKind();
      if (!again) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300 * attempt));
  }
  conn.close();
  return Settled::unknown;
}

}  // namespace

void loseNextCommitAnswer(std::function<void()> meanwhile) {
  answerToLose = true;
  whileAnswerLost = std::move(meanwhile);
}

void beforeNextCommit(std::function<void()> meanwhile) { beforeCommit = std::move(meanwhile); }

Transaction::Transaction(Connection& conn) : conn_(conn) {
  if (conn_.inTransaction_)
    throw DbError::client(CR_UNKNOWN_ERROR, "La conexión ya tiene una transacción abierta");
  conn_.execute("START TRANSACTION");
  conn_.inTransaction_ = true;
  conn_.givenUp_ = false;
  link_ = conn_.link();
  active_ = true;
}

Transaction::~Transaction() {
  if (!active_) return;
  try {
    rollback();
  } catch (...) {
    // A lost connection has rolled back on the server already.
  }
}

Connection& Transaction::connection() const {
  if (link_.expired())
    throw DbError::client(CR_UNKNOWN_ERROR, "La conexión de la transacción se cerró");
  return conn_;
}

bool Transaction::end() {
  if (!active_) throw DbError::client(CR_UNKNOWN_ERROR, "La transacción ya terminó");
  active_ = false;
  if (link_.expired()) return false;
  conn_.inTransaction_ = false;
  return true;
}

// A commit on a closed connection fails: nothing was saved.
void Transaction::commit() {
  // The token inside the transaction: a failure here leaves it open, rolled
  // back as any other.
  std::string token;
  if (active_ && !link_.expired() && !conn_.givenUp_ && conn_.tokens_) {
    token = newToken();
    try {
      conn_.execute("INSERT INTO sys_grabaciones (token) VALUES (?)", {token});
    } catch (const DbError& e) {
      // An older schema, or an account that writes nothing (the login's).
      if (e.isClientKind() ||
          (e.number() != ER_NO_SUCH_TABLE && e.number() != ER_TABLEACCESS_DENIED_ERROR))
        throw;
      conn_.tokens_ = false;
      token.clear();
    }
  }
  if (!end())
    throw DbError::client(CR_UNKNOWN_ERROR,
                          "La conexión se cerró antes de confirmar la transacción: no se guardó "
                          "nada");
  if (conn_.givenUp_) {
    // A statement of it failed with a deadlock the work caught and went on:
    // the server rolled it back, so nothing of it may count as saved.
    conn_.execute("ROLLBACK");
    throw DbError("40", ER_LOCK_DEADLOCK, "40001", kStatusFailed,
                  "El servidor deshizo la transacción por un conflicto con otra sesión");
  }
  commitSent_ = true;
  try {
    if (auto hook = std::exchange(beforeCommit, {})) hook();
    conn_.execute("COMMIT");
    if (std::exchange(answerToLose, false)) {
      if (auto hook = std::exchange(whileAnswerLost, {})) hook();
      conn_.drop();
      throw DbError::client(CR_SERVER_LOST,
                            "Se perdió la conexión con el servidor de base de datos");
    }
  } catch (const DbError& e) {
    if (!e.isClientKind() || conn_.isOpen() || token.empty()) throw;
    switch (settle(conn_, token)) {
      case Settled::made:
        answerLost_ = true;
        break;
      case Settled::notMade:
        // The mark, taken away by the next commit with those this one did
        // not take away.
        conn_.oldTokens_.push_back(token);
        throw DbError::client(e.number(), kLostCommitNotSaved);
      case Settled::unknown:
        conn_.oldTokens_.push_back(token);
        throw DbError::client(e.number(), kLostCommitUnknown);
    }
  }
  if (token.empty()) return;
  // The earlier tokens taken away once committed, outside the transaction
  // (the routine refuses one, so no session holds the table through it);
  // those a failure here leaves go with the next commit or the close.
  if (!conn_.oldTokens_.empty()) {
    try {
      conn_.execute(conn_.takeAwayTokens());
      conn_.oldTokens_.clear();
    } catch (const DbError&) {
    }
  }
  conn_.oldTokens_.push_back(token);
}

void Transaction::rollback() {
  if (end()) conn_.execute("ROLLBACK");
}

}  // namespace teskal::data
