/*
 * Has a print-kit object build a document and then starts the reports program on the resulting
 * file. `textos` chooses how failures are told and how the program is started; naming a step in it
 * takes a separate path that reports failures in the form of database errors. Both paths read
 * `ruta` only after the print method has returned, so a path the method writes there is the one
 * opened.
 */
#include "common/report/imprimir_documento.h"

#include <exception>
#include <memory>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"

namespace teskal::common {
namespace {

// The step a database failure of the print is reported as: the method's own
// name is the print kit's, not the user's.
constexpr const char* kPasoImpresion = "Imprime Documento";

// A failure of the print told as the form's database failures are, under
// the step the form names.
void comoFalloDeBase(std::string_view paso, const std::string& causa) {
  reportDbError(paso, data::DbError("", 0, "", 0, causa));
}

// Of `textos` only the step and `arranque` count on this path.
bool imprimirNombrandoPaso(std::string_view metodo, const objects::Args& args,
                           const records::Text<256>& ruta, const TextosImpresion& textos) {
  const std::string paso(textos.paso);
  try {
    std::unique_ptr<objects::Object> impresor = objects::create("PRINTKIT.CLSIMPDOC");
    if (!impresor) {
      comoFalloDeBase(paso, std::string(kSinComponenteImpresion));
      return false;
    }
    impresor->invoke(metodo, args);
  } catch (const data::DbError& e) {
    reportDbError(paso, e);
    return false;
  } catch (const std::exception& e) {
    comoFalloDeBase(paso, e.what());
    return false;
  }
  // A copy, so the fallback handler set below does not reach the caller's own settings. That
  // handler refers to `paso` and is valid only until this function returns.
  ArranqueReportes arranque = textos.arranque ? *textos.arranque : ArranqueReportes{};
  // A caller's own course for a failed start rules.
  if (!arranque.alFallar)
    arranque.alFallar = [&paso](const std::string& causa) { comoFalloDeBase(paso, causa); };
  return iniciarProgramaReportes(ruta.str(), arranque);
}

}  // namespace

// Returns false once a failure has been reported here, otherwise the result of starting the
// reports program.
bool imprimirDocumento(std::string_view metodo, const objects::Args& args,
                       const records::Text<256>& ruta, const TextosImpresion& textos) {
  if (!textos.paso.empty()) return imprimirNombrandoPaso(metodo, args, ruta, textos);
  const std::string titulo(textos.titulo);
  try {
    std::unique_ptr<objects::Object> propio;
    // A printer given by the caller is only borrowed; one created here is released at the end of
    // the try block, before the reports program starts. A null pointer given as the printer is not
    // replaced, and ends in the missing-component message.
    if (!textos.impresor) propio = objects::create("PRINTKIT.CLSIMPDOC");
    objects::Object* impresor = textos.impresor ? *textos.impresor : propio.get();
    if (!impresor) {
      forms::msgBox(
          std::string(textos.sinClase.empty() ? kSinComponenteImpresion : textos.sinClase), titulo,
          forms::mb::kCritical);
      return false;
    }
    impresor->invoke(metodo, args);
  } catch (const data::DbError& e) {
    reportDbError(kPasoImpresion, e);
    return false;
  } catch (const std::exception& e) {
    // Without a failure text the exception goes on to the caller, who must be ready to catch it;
    // database errors are still reported above.
    if (textos.fallo.empty()) throw;
    forms::msgBox(std::string(textos.fallo) + e.what(), titulo, forms::mb::kCritical);
    return false;
  }
  // The order of these choices matters: `arranque` overrides the rest, and with a blank path
  // `programaSinArchivo` wins over the `sinArchivo` message. With neither of those two set, a
  // blank path is still passed to the reports program.
  if (textos.arranque) return iniciarProgramaReportes(ruta.str(), *textos.arranque);
  if (ruta.isBlank() && textos.programaSinArchivo) {
    const auto alFallar = [](const std::string& causa) {
      forms::msgBox(causa, kTituloReportes, forms::mb::kCritical);
    };
    return textos.cmdde ? iniciarProgramaReportes(*textos.cmdde, {}, {}, alFallar)
                        : iniciarProgramaReportes({}, {}, alFallar);
  }
  if (ruta.isBlank() && !textos.sinArchivo.empty()) {
    forms::msgBox(std::string(textos.sinArchivo), titulo, forms::mb::kCritical);
    return false;
  }
  return textos.cmdde ? iniciarProgramaReportes(*textos.cmdde, ruta.str())
                      : iniciarProgramaReportes(ruta.str());
}

objects::Arg argumentoLogo(Logo logo) {
  auto& registro = linkageLogoEmpresa();
  return logo == Logo::Ruta ? objects::Arg(registro.ruta) : objects::Arg(registro);
}

bool imprimirComprobante(std::string_view metodo, unsigned long long empresa, std::string_view tipo,
                         std::string_view numero, unsigned long long fecha, unsigned long long id,
                         Logo logo, const TextosImpresion& textos) {
  records::Digits<9> empresaDoc;
  empresaDoc = empresa;
  records::Text<5> tipoDoc(tipo);
  records::Text<18> numeroDoc(numero);
  records::Digits<8> fechaDoc;
  fechaDoc = fecha;
  records::Digits<11> idDoc;
  idDoc = id;
  records::Text<256> ruta;
  // The arguments go by position, in the order the print method expects. `ruta` is given twice, as
  // the method's last argument and as the path to open afterwards.
  return imprimirDocumento(
      metodo,
      {conexionAdo(), empresaDoc, tipoDoc, numeroDoc, fechaDoc, argumentoLogo(logo), idDoc, ruta},
      ruta, textos);
}

}  // namespace teskal::common
