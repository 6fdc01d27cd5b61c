/*
 * Opens a form through the calling one and turns a failed open into a message box and a false
 * result.
 */
#include "lookups/abrir_formulario.h"

#include <string>

#include "platform/forms/backend.h"

namespace teskal::lookups {

bool llamarFormulario(forms::Form& desde, std::string_view form, std::string_view library) {
  const forms::OpenResult r = desde.call(form, library);
  if (r) return true;
  // Any failure other than NoLibrary gets the second text.
  const std::string texto =
      r.status == forms::OpenResult::Status::NoLibrary
          ? "Este módulo no está instalado en este equipo.\n" + r.message
          : "Esta opción aún no está disponible en esta versión.\n" + r.message;
  forms::msgBox(texto, "TeskalERP - Abrir Módulo", forms::mb::kExclamation);
  return false;
}

}  // namespace teskal::lookups
