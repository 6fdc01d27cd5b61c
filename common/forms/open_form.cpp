/*
 * Wraps the form's own open and call so that a failure reaches the user as a message and the
 * caller as false; both wrappers report through reportOpenFailure, which is silent on success.
 */
#include "common/forms/open_form.h"

#include <string>

#include "platform/forms/backend.h"

namespace teskal::common {

void reportOpenFailure(const forms::OpenResult& result) {
  if (result) return;
  const std::string texto =
      result.status == forms::OpenResult::Status::NoLibrary
          ? "Este módulo no está instalado en este equipo.\n" + result.message
          : "Esta opción aún no está disponible en esta versión.\n" + result.message;
  forms::msgBox(texto, std::string(kTituloAbrirModulo), forms::mb::kExclamation);
}

bool openForm(forms::Form& caller, std::string_view form, std::string_view library) {
  const forms::OpenResult r = caller.open(form, library);
  reportOpenFailure(r);
  return static_cast<bool>(r);
}

bool callForm(forms::Form& caller, std::string_view form, std::string_view library) {
  const forms::OpenResult r = caller.call(form, library);
  reportOpenFailure(r);
  return static_cast<bool>(r);
}

}  // namespace teskal::common
