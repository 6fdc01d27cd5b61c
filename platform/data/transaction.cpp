#include "platform/data/transaction.h"

#include <errmsg.h>

#include "platform/data/db_error.h"

namespace teskal::data {

Transaction::Transaction(Connection& conn) : conn_(conn) {
  if (conn_.inTransaction_)
    throw DbError::client(CR_UNKNOWN_ERROR, "La conexión ya tiene una transacción abierta");
  conn_.execute("START TRANSACTION");
  conn_.inTransaction_ = true;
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

void Transaction::end() {
  if (!active_) throw DbError::client(CR_UNKNOWN_ERROR, "La transacción ya terminó");
  active_ = false;
  conn_.inTransaction_ = false;
}

// A commit on a closed connection fails: nothing was saved.
void Transaction::commit() {
  end();
  conn_.execute("COMMIT");
}

void Transaction::rollback() {
  end();
  if (conn_.isOpen()) conn_.execute("ROLLBACK");
}

}  // namespace teskal::data
