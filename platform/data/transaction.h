#pragma once
// One unit of work on a connection: rolled back when the scope ends without
// commit(), so a failed save leaves the database as it was.
//   Transaction tx(conn);
//   conn.execute(...); conn.execute(...);
//   tx.commit();
// A connection closed, lost or opened again meanwhile ends the transaction
// with it (the server rolled it back): commit() then throws, and nothing
// reaches the connection's new session.
//
// Every commit writes a random save token in its own transaction
// (sys_grabaciones), so a COMMIT whose answer is lost (the server or a
// cluster's node died under it) is settled: the connection opens again, on
// the next node, and looks the token up. Found, the commit was made and
// commit() returns (answerLost() tells); not there, a row of the token
// marked lost is written first, so a COMMIT still on its way can no longer
// be made (its row would be the same key: the server or the group's
// certification refuses it), and commit() throws kLostCommitNotSaved.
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
  // The COMMIT went out: when it failed, it was settled by the token when it
  // could be (see above), else nobody knows whether it was saved.
  bool commitSent() const { return commitSent_; }
  // The COMMIT's answer was lost and its token found it made.
  bool answerLost() const { return answerLost_; }
  // Throws DbError when the transaction's connection is gone.
  Connection& connection() const;

 private:
  // Ends the transaction; false when its connection is gone.
  bool end();
  Connection& conn_;
  std::weak_ptr<Connection* const> link_;
  bool active_ = false;
  bool commitSent_ = false;
  bool answerLost_ = false;
};

// What commit() throws when a lost answer's commit was not made, and when it
// could not be found out (the connection is then left closed).
inline constexpr const char* kLostCommitNotSaved =
    "Se perdió la conexión al confirmar la grabación y no quedó guardado nada: puede grabar de "
    "nuevo.";
inline constexpr const char* kLostCommitUnknown =
    "Se perdió la conexión al confirmar la grabación y no se pudo averiguar si quedó guardado: "
    "revise si está guardado antes de grabar de nuevo.";

}  // namespace teskal::data
