#include "platform/data/unit_of_work.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/data/db_error.h"

namespace teskal::data {
namespace {

// Saves that take the same counter on different nodes meet far more often
// than sessions of one server: a cluster's connection tries longer.
constexpr int kClusterAttempts = 20;

// A deadlock is told at once and undoes little, and sessions posting the same
// accounts in other orders (an invoice and a credit note) meet in one again and
// again when the server is busy: it gets more tries than a lock wait, whose
// every try has waited out the server's whole timeout.
constexpr int kDeadlockAttempts = 10;

bool onCluster(const Connection& conn) {
  const auto& text = conn.openedWith();
  return text && text->socket.empty() && text->nodes().size() > 1;
}

bool worthAnotherTry(const DbError& e) {
  return !e.isClientKind() && (e.number() == kErrorDeadlock || e.number() == kErrorLockWaitTimeout);
}

// Under load on a cluster, a node of MariaDB 10.11 now and then keeps a copy
// of a table whose triggers it failed to read, and refuses with it the
// statements that write the table there ("Trigger ... has an error in its
// body") until the node closes its tables; the other nodes are sound.
bool unreadTriggers(const DbError& e) {
  constexpr unsigned kErrorParse = 1064;  // ER_PARSE_ERROR
  return !e.isClientKind() && e.number() == kErrorParse &&
         e.description().find("has an error in its body") != std::string::npos;
}

// A cluster's node taken out of service (wsrep_reject_queries, for a
// planned stop) or cut off from its group refuses each statement before
// running it, a COMMIT too: the work kept nothing there.
bool outOfService(const DbError& e) {
  return !e.isClientKind() && e.number() == kErrorNodeNotReady;
}

// The documents' kernels refuse a year whose tables they do not find. A
// cluster's node may not see one for a moment that the others see (after a
// stall, while it closes a table): the work goes once to the next node, and
// a year the next node lacks too is told.
bool yearNotFound(const DbError& e) {
  return !e.isClientKind() && e.sqlState() == "45100" &&
         e.description() == "Año Sin Tablas de Movimiento";
}

// The trigger a refusal of unreadTriggers names: "Trigger 'name' has ...".
std::string triggerNamed(const DbError& e) {
  const std::string& text = e.description();
  const auto open = text.find('\'');
  const auto close = open == std::string::npos ? open : text.find('\'', open + 1);
  if (close == std::string::npos) return {};
  std::string name = text.substr(open + 1, close - open - 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
  return name;
}

// Closes the node's copies of the refused trigger's table
// (SP_REABRIR_TABLA), so the next open reads its triggers afresh. False when
// the database cannot: an older schema, a caller it refuses, a wait that
// timed out.
bool reopenTable(Connection& conn, const std::string& trigger) {
  if (trigger.empty() || !conn.isOpen()) return false;
  try {
    conn.execute("CALL SP_REABRIR_TABLA(?)", {trigger});
    return true;
  } catch (const DbError&) {
    return false;
  }
}

// Sessions that met in a deadlock would meet again if they started over at
// the same moment: each waits a little, at random, longer after each try.
void pause(int attempt, bool cluster) {
  thread_local std::minstd_rand random{std::random_device{}()};
  const auto [shortest, longest] = rerunPause(attempt, cluster);
  std::uniform_int_distribution<long> ms(shortest.count(), longest.count());
  std::this_thread::sleep_for(std::chrono::milliseconds(ms(random)));
}

}  // namespace

int conflictAttempts(bool cluster) {
  return cluster ? kClusterConflictAttempts : kDeadlockAttempts;
}

std::pair<std::chrono::milliseconds, std::chrono::milliseconds> rerunPause(int attempt,
                                                                           bool cluster) {
  using std::chrono::milliseconds;
  if (!cluster) return {milliseconds(5), milliseconds(25 * std::min(attempt, 10))};
  // Doubling from 25 ms to half a second: the first reruns are as quick as
  // one server's, the later ones let the other nodes' commits through.
  const milliseconds longest(std::min(25 << std::min(attempt - 1, 5), 500));
  return {longest / 2, longest};
}

Committed runUnitOfWork(Connection& conn, const std::function<void(Transaction&)>& work,
                        int attempts) {
  const bool cluster = onCluster(conn);
  if (cluster) attempts = std::max(attempts, kClusterAttempts);
  std::set<std::string> reopened;  // tables closed once on this node for this work
  bool yearAsked = false;          // the year's tables looked for on the next node
  for (int attempt = 1;; ++attempt) {
    std::optional<Transaction> tx;
    const std::uint64_t reopenings = conn.reopenings();
    try {
      if (!conn.isOpen() && attempt > 1) conn.reopen();
      tx.emplace(conn);
      work(*tx);
      if (tx->active()) tx->commit();
      return tx->answerLost() ? Committed::afterLostAnswer : Committed::answered;
    } catch (const DbError& e) {
      // The transaction is rolled back by now: a lock-wait timeout undoes
      // only its statement on the server, the Transaction the rest. A
      // connection lost before the COMMIT was sent saved nothing (a cluster's
      // node died, say): the work runs again on the next node. Lost during
      // the COMMIT and settled as not made, or not found out: that is told.
      // (A cluster's connection lost as the transaction began is open again
      // already, on a live node.)
      const bool lost = (!conn.isOpen() || conn.reopenings() != reopenings) && e.isClientKind() &&
                        !(tx && tx->commitSent());
      const bool unsoundNode = cluster && unreadTriggers(e);
      const bool refused = cluster && outOfService(e);
      const bool noYear = cluster && !yearAsked && yearNotFound(e);
      tx.reset();
      const bool deadlock = !e.isClientKind() && e.number() == kErrorDeadlock;
      const int allowed = deadlock ? std::max(attempts, conflictAttempts(cluster)) : attempts;
      if (attempt >= allowed || !(worthAnotherTry(e) || lost || unsoundNode || refused || noYear))
        throw;
      if (noYear) {
        yearAsked = true;
        conn.openOnNextNode();
      }
      // Closed, the node rolls back what the work left open there; the work
      // runs on the next node.
      if (refused) {
        conn.close();
        conn.openOnNextNode();
      }
      // The node's copy is closed and the work runs there again; a trigger
      // refused again after that, or a node that cannot close it, hands the
      // work to the next node.
      if (unsoundNode) {
        const std::string trigger = triggerNamed(e);
        if (!reopened.insert(trigger).second || !reopenTable(conn, trigger)) {
          reopened.clear();
          conn.openOnNextNode();
        }
      }
    }
    pause(attempt, cluster);
  }
}

}  // namespace teskal::data
