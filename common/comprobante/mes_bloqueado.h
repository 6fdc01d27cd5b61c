#pragma once
// Whether the company's month is closed to new movements (teskalfbloqueo).
#include "platform/data/connection.h"

namespace teskal::common {

// The session company's month `ano`/`mes` closed. A database fault is shown
// (step "CONSULTAR-PERIODO") and answers closed: not knowing is no licence to
// write into the month.
bool mesBloqueado(data::Connection& conexion, int ano, int mes);

}  // namespace teskal::common
