/*
 * Invokes the named method of a printing object and then starts the report program on the path in
 * ruta, which is read only once that call has returned. Each failure handled here shows or reports
 * a message and answers false, so the launcher runs only after a call that ended normally.
 */
#include "common/imprimir_documento.h"

#include <exception>
#include <memory>
#include <string>

#include "common/db_error_message.h"
#include "common/report_launcher.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"

namespace teskal::common {

bool imprimirDocumento(std::string_view metodo, const objects::Args& args,
                       const records::Text<256>& ruta, const TextosImpresion& textos) {
  const std::string titulo(textos.titulo);
  try {
    std::unique_ptr<objects::Object> impresor = objects::create("PRINTKIT.CLSIMPDOC");
    if (!impresor) {
      forms::msgBox(
          textos.sinClase.empty() ? objects::lastObjectError() : std::string(textos.sinClase),
          titulo, forms::mb::kCritical);
      return false;
    }
    impresor->invoke(metodo, args);
  } catch (const data::DbError& e) {
    // This handler must stay ahead of the general one: a database error is reported here even when
    // textos.fallo is empty.
    reportDbError(metodo, e);
    return false;
  } catch (const std::exception& e) {
    // Without a failure text the original exception goes on to the caller, who then has to handle
    // it.
    if (textos.fallo.empty()) throw;
    forms::msgBox(std::string(textos.fallo) + e.what(), titulo, forms::mb::kCritical);
    return false;
  }
  if (ruta.isBlank() && !textos.sinArchivo.empty()) {
    forms::msgBox(std::string(textos.sinArchivo), titulo, forms::mb::kCritical);
    return false;
  }
  return iniciarProgramaReportes(ruta.str());
}

}  // namespace teskal::common
