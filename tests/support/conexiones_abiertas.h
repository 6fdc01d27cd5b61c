#pragma once

// The connections the server lists on a database, for tests of code that
// keeps connections of its own between calls.

#include <chrono>
#include <thread>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::testing {

// The ids of the other connections on c's database, in order. A connection
// its client just closed stays listed for a moment, and one killed shows as
// 'Killed' until it ends (left out): the list is read until two reads a
// tenth of a second apart agree, for five seconds at most.
inline std::vector<long long> conexionesAbiertas(data::Connection& c) {
  const auto leer = [&c] {
    std::vector<long long> ids;
    for (data::Recordset rs(c,
                            "SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                            "AND ID <> CONNECTION_ID() AND COMMAND <> 'Killed' ORDER BY ID");
         !rs.eof(); rs.moveNext())
      ids.push_back(rs[0].int64());
    return ids;
  };
  auto ids = leer();
  for (int intento = 0; intento < 50; ++intento) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto otra = leer();
    if (otra == ids) break;
    ids = std::move(otra);
  }
  return ids;
}

// Ends connection id from c. One that a client closed between the listing and
// this call is already gone (the server answers 1094): false, nothing to end.
inline bool terminarConexion(data::Connection& c, long long id) {
  try {
    c.execute("KILL " + std::to_string(id));
    return true;
  } catch (const data::DbError& e) {
    if (e.number() != 1094) throw;
    return false;
  }
}

}  // namespace teskal::testing
