#pragma once
// A form's own connection opened on the session's (CONEXION-ADO).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::common {

// A failure is shown under the step `paso` and the form closes (false).
bool abrirConexion(forms::Form& f, data::Connection& conexion,
                   const char* paso = "Conecta al Servidor");

}  // namespace teskal::common
