#pragma once
// A user's password change, as the main program's and the register's forms
// make it: the same three boxes, and the row and account changed together.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::common {

// The boxes LBL-PWD1..3 / TXT-PWD1..3: the current password (its caption and
// tip given), the new one and its repetition.
void cajasDeClave(forms::Form& form, const char* actual, const char* ayudaActual);

// Stores `clave` as the user's password, row and account in one procedure
// (SP_CAMBIAR_CLAVE, which gives the row its former hash back when the
// account fails; only hashes reach the statement). Returns the account's
// session password; throws data::DbError as the procedure fails.
std::string cambiarClaveUsuario(data::Connection& conexion, const std::string& usuario,
                                const std::string& clave);

}  // namespace teskal::common
