#pragma once
// One unit of work on a connection: rolled back when the scope ends without
// commit(), so a failed save leaves the database as it was.
//   Transaction tx(conn);
//   conn.execute(...); conn.execute(...);
//   tx.commit();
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
  Connection& connection() const { return conn_; }

 private:
  void end();
  Connection& conn_;
  bool active_ = false;
};

}  // namespace teskal::data
