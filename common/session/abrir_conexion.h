#pragma once
// A form's own connection opened on the session's (CONEXION-ADO).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::common {

// A failure is shown under the step `paso` (false); the form closes unless
// `cerrar` is false, for a form that stays open empty.
bool abrirConexion(forms::Form& f, data::Connection& conexion,
                   const char* paso = "Conecta al Servidor", bool cerrar = true);

}  // namespace teskal::common
