#pragma once
// One unit of work on a connection: rolled back when the scope ends without
// commit(), so a failed save leaves the database as it was.
//   Transaction tx(conn);
//   conn.execute(...); conn.execute(...);
//   tx.commit();
// A connection closed, lost or opened again meanwhile ends the transaction
// with it (the server rolled it back): commit() then throws, and nothing
// reaches the connection's new session.
#include <memory>

#include "platform/data/connection.h"

namespace teskal::data {

class Transaction {
 public:
  // Throws DbError when the connection already has a transaction open.
  explicit Transaction(Connection& conn);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit();
  void rollback();
  bool active() const { return active_; }
  // The COMMIT went out: when it failed, nobody knows whether it was saved.
  bool commitSent() const { return commitSent_; }
  // Throws DbError when the transaction's connection is gone.
  Connection& connection() const;

 private:
  // Ends the transaction; false when its connection is gone.
  bool end();
  Connection& conn_;
  std::weak_ptr<Connection* const> link_;
  bool active_ = false;
  bool commitSent_ = false;
};

}  // namespace teskal::data
