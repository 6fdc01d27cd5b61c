#include "platform/data/transaction.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <utility>

#include "platform/data/db_error.h"
#include "platform/data/lost_commit_answer.h"

namespace teskal::data {
namespace {

thread_local bool answerToLose = false;

}  // namespace

void loseNextCommitAnswer() { answerToLose = true; }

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
  conn_.execute("COMMIT");
  if (std::exchange(answerToLose, false)) {
    conn_.close();
    throw DbError::client(CR_SERVER_LOST, "Se perdió la conexión con el servidor de base de datos");
  }
}

void Transaction::rollback() {
  if (end()) conn_.execute("ROLLBACK");
}

}  // namespace teskal::data
