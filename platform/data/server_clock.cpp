/*
 * Queries the database afresh on each call and converts the instant to legal time in the program.
 */
#include "platform/data/server_clock.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/os/legal_time.h"

namespace teskal::data {

std::time_t instanteDelServidor(Connection& conn) {
  // Epoch seconds, unlike NOW(), do not shift with the session's time zone.
  Recordset rs(conn, "SELECT UNIX_TIMESTAMP() AS t");
  return static_cast<std::time_t>(rs["t"].int64());
}

std::tm horaLegalDelServidor(Connection& conn) {
  return ::os::horaLegal(instanteDelServidor(conn));
}

}  // namespace teskal::data
