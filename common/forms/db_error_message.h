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

void reportDbError(std::string_view method, const data::DbError& error);

}  // namespace teskal::common
