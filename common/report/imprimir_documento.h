#pragma once
// Prints a stored document through the print kit: creates PRINTKIT.CLSIMPDOC,
// invokes one of its print methods with the caller's arguments and starts the
// report program on the data file the method wrote into `ruta` (one of those
// arguments). Every form that prints a document it has just stored does it
// this way; each keeps its own wording for what went wrong.
//
//   records::Text<256> ruta;
//   common::imprimirDocumento("IMPMOVCTB", {conexionAdo(), empresa, ..., ruta}, ruta,
//                             {kTitulo, "No se pudo imprimir el comprobante: "});
#include <optional>
#include <string_view>

#include "common/report/report_launcher.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"

namespace teskal::common {

// What the user is told when the print class cannot be created.
inline constexpr std::string_view kSinComponenteImpresion =
    "No está instalado el componente de impresión de documentos";

struct TextosImpresion {
  std::string_view titulo;  // the title of every message shown
  // Put before the error's own text when the method fails; blank leaves such
  // a failure to the caller.
  std::string_view fallo;
  std::string_view sinClase = {};    // blank: kSinComponenteImpresion
  std::string_view sinArchivo = {};  // blank: no data file starts nothing, quietly
  // No data file starts the report program all the same, with no file.
  bool programaSinArchivo = false;
  // The form's data-exchange control that starts the report program; none:
  // the program is started directly.
  const forms::DataExchange* cmdde = nullptr;
  // The form's own start of the report program (its control, the path's
  // length, the window switch, a blank path, a failed start); when given it
  // rules over `cmdde`, `programaSinArchivo` and `sinArchivo`.
  const ArranqueReportes* arranque = nullptr;
  // When given, every failure (the class, its method, the report program's
  // start unless `arranque` has its own `alFallar`) is the standard
  // database-error message under this step name, with the failure's own
  // text, and rules over `fallo`, `sinClase` and the start's own notice.
  std::string_view paso = {};
  // The form's own print object, made when it opened and held until it is
  // destroyed; null there: the class could not be made (told as sinClase).
  // Unset: an object is made for this print alone.
  std::optional<objects::Object*> impresor = std::nullopt;
};

// The document is stored whatever happens here: a failure is told, not thrown
// (but for one textos.fallo leaves to the caller). A class that cannot be
// created is told; a database error is reported as the print's step
// ("Imprime Documento") with the server's message, never under the kit's
// names. Answers whether the report program was started.
bool imprimirDocumento(std::string_view metodo, const objects::Args& args,
                       const records::Text<256>& ruta, const TextosImpresion& textos);

// What of the session's company logo record a print hands the print class:
// the whole record (path and colour) or the path alone, its first 512
// characters. Each print hands what its own caller takes.
enum class Logo { Registro, Ruta };
objects::Arg argumentoLogo(Logo logo);

// A stored voucher through one of the kit's voucher prints, with the
// arguments they all take: the session's connection, the voucher's company,
// type, number, date (yyyymmdd), the company's logo (`logo`), the voucher's
// id and the data file.
bool imprimirComprobante(std::string_view metodo, unsigned long long empresa, std::string_view tipo,
                         std::string_view numero, unsigned long long fecha, unsigned long long id,
                         Logo logo, const TextosImpresion& textos);

}  // namespace teskal::common
