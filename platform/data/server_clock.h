#pragma once
// The server's clock in Colombian legal time. Documents, signatures, the
// authority's answers and the audit stamps all take their instant from the
// server, so a program on a machine whose clock or zone is off still states
// the same time as the save that stored the document.
//
//   const std::tm ahora = data::horaLegalDelServidor(conn);
#include <ctime>

namespace teskal::data {

class Connection;

// The server's present instant (UNIX_TIMESTAMP()).
std::time_t instanteDelServidor(Connection& conn);

// That instant broken down in Colombian legal time (-05:00 all year).
std::tm horaLegalDelServidor(Connection& conn);

}  // namespace teskal::data
