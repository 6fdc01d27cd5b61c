#pragma once

// The connections the server lists on a database, for tests of code that
// keeps connections of its own between calls.

#include <algorithm>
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

// The connections on c's database that were not in antes, read until none is
// left or for two seconds more (a closed one may take the server a moment to
// let go). One of antes that ended meanwhile is no new one.
inline std::vector<long long> conexionesNuevas(data::Connection& c,
                                               const std::vector<long long>& antes) {
  std::vector<long long> nuevas;
  for (int intento = 0; intento < 50; ++intento) {
    nuevas.clear();
    for (long long id : conexionesAbiertas(c))
      if (std::find(antes.begin(), antes.end(), id) == antes.end()) nuevas.push_back(id);
    if (nuevas.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  return nuevas;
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

// Ends the connections on c's database that are not in antes, those a form
// opened since, as a server that drops them does.
inline void terminarConexionesNuevas(data::Connection& c, const std::vector<long long>& antes) {
  for (long long id : conexionesAbiertas(c))
    if (std::find(antes.begin(), antes.end(), id) == antes.end()) terminarConexion(c, id);
}

}  // namespace teskal::testing
