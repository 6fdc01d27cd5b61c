#pragma once
// A save run as one transaction that is run again, whole, when the server
// gave it up to let another session through: a deadlock (1213) or a lock wait
// that timed out (1205), as a cluster also gives up a transaction another
// node's commit won; after a deadlock at least ten times, on a cluster's
// connection (a list of nodes) at least twenty times and after a conflict
// thirty, with longer pauses between (rerunPause), and on the next node when its node refused
// the work for a table's triggers it could not read, or refused it whole for being out of the
// group's service (a planned stop, a node cut off). Any other failure, or the last attempt's, is
// thrown as it came, with everything the attempt wrote rolled back.
//
//   runUnitOfWork(conn, [&](Transaction& tx) {
//     const auto numero = nextNumber(tx, kComprobante, {empresa, tipo});
//     conn.execute("INSERT INTO ...", {numero, ...});
//   });  // committed here
//
// The work reads again whatever it depends on, since it may run more than
// once; it commits when it returns, unless it ended the transaction itself
// (tx.rollback() to save nothing). A COMMIT whose answer was lost is settled
// by its save token (Transaction): made, the unit returns; not made, or not
// found out, it throws with the description that says so, and is not run
// again.
#include <chrono>
#include <functional>
#include <utility>

#include "platform/data/connection.h"
#include "platform/data/transaction.h"

namespace teskal::data {

inline constexpr unsigned kErrorDeadlock = 1213;         // ER_LOCK_DEADLOCK
inline constexpr unsigned kErrorLockWaitTimeout = 1205;  // ER_LOCK_WAIT_TIMEOUT

// How the unit's COMMIT was known to be made.
enum class Committed {
  answered,
  afterLostAnswer,  // its answer was lost, its token found it made
};

// How many times a unit runs after conflicts (deadlocks, a commit another
// node won) before the last one is thrown.
inline constexpr int kClusterConflictAttempts = 30;
int conflictAttempts(bool cluster);
// The shortest and longest pause, chosen at random between, before the run
// after `attempt` (1: after the first) was given up: sessions that met would
// meet again if they started over together. On a cluster they double up to
// half a second, so that a save a busy group keeps refusing waits some
// seconds for its turn before the person is told.
std::pair<std::chrono::milliseconds, std::chrono::milliseconds> rerunPause(int attempt,
                                                                           bool cluster);

Committed runUnitOfWork(Connection& conn, const std::function<void(Transaction&)>& work,
                        int attempts = 3);

}  // namespace teskal::data
