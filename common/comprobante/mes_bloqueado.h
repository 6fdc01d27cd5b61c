#pragma once
// Whether the company's month is closed to new movements (teskalfbloqueo).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::common {

// Asks whether the session company's month `ano`/`mes` is locked and keeps
// the answer in `bloqueado`: 1 locked, any other value open; no row leaves it
// as it was. False when the question failed, `bloqueado` untouched: a table
// that does not exist puts "Año Sin Tablas de Movimiento" into the form's
// "txtMensaje", any other fault is shown under its step ("Abre RS",
// "Lectura Campos"); the caller then leaves its controls as they were. A
// server warning (code 1) is passed over: true, the answer as it was. The
// kernels check the lock again on every write.
bool consultarPeriodo(forms::Form& f, data::Connection& conexion, int ano, int mes,
                      bool& bloqueado);

}  // namespace teskal::common
