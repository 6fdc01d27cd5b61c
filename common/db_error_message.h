#pragma once
// The standard message of a failed database step ("Se generó error en el
// Método ...", titled "Teskal - Valida Base de Datos", stop icon). Only the
// message: whether the procedure goes on, ends or closes its form is the
// caller's decision.
//
//   } catch (const data::DbError& e) {
//     common::reportDbError("Graba Registro", e);
//     return;
//   }
#include <string_view>

#include "platform/data/db_error.h"

namespace teskal::common {

// The title of a database failure's message, also where the form words it.
inline constexpr const char* kTituloBaseDatos = "Teskal - Valida Base de Datos";

// What a user reads when the server refused a step its rights do not allow.
inline constexpr const char* kSinDerecho =
    "Su usuario no tiene permiso para consultar o modificar esta información. Solicite el "
    "permiso al administrador del sistema.";

// A step the server refused for want of a right shows kSinDerecho instead.
void reportDbError(std::string_view method, const data::DbError& error);

}  // namespace teskal::common
