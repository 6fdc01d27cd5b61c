/*
 * Opens a form's connection with the session's trimmed connection text, turning a DbError into a
 * shown message, an optional close and false.
 */
#include "common/session/abrir_conexion.h"

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"

namespace teskal::common {

bool abrirConexion(forms::Form& f, data::Connection& conexion, const char* paso, bool cerrar) {
  try {
    conexion.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    reportDbError(paso, e);
    if (cerrar) f.close();
    return false;
  }
  return true;
}

}  // namespace teskal::common
