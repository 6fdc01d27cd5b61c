#pragma once
// Whether the company's month is closed to new movements (teskalfbloqueo).
#include <optional>
#include <string>

#include "platform/data/connection.h"

namespace teskal::common {

// The session company's month `ano`/`mes` closed. A database fault is shown
// (step "CONSULTAR-PERIODO") and answers closed: not knowing is no licence to
// write into the month.
bool mesBloqueado(data::Connection& conexion, int ano, int mes);

// The database's answer for the session company's month, nothing when it
// gives no row. A failure is thrown; `paso` then names the step it happened
// in ("Abre RS" the query, "Lectura Campos" its row).
std::optional<bool> respuestaBloqueo(data::Connection& conexion, int ano, int mes,
                                     std::string& paso);

}  // namespace teskal::common
