/*
 * Builds the report program's command line and starts it, directly or through a form's
 * data-exchange control. The overloads clean the path, decide what a blank one means and hand over
 * to iniciar, which does the start for them. They differ in who starts the program and in how a
 * failure is told: a message box, the caller's function or just the false answer. True means that
 * the program started, not that it read the file.
 */
#include "common/report/report_launcher.h"

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace teskal::common {
namespace {

// Line ends are trimmed at the end only, blanks and tabs at both ends. Once end is found, a
// character that is not blank exists, so begin cannot be npos.
std::string trimmed(std::string_view s) {
  const std::size_t end = s.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos) return {};
  const std::size_t begin = s.find_first_not_of(" \t");
  return std::string(s.substr(begin, end + 1 - begin));
}

bool iniciar(const os::ProgramaExterno& programa, const std::string& archivo, std::string_view orux,
             const forms::DataExchange* cmdde = nullptr) {
  // The order is the program's own arguments, then the file, then the window place. A blank file
  // or place is left out instead of being passed as an empty argument.
  std::vector<std::string> args = programa.argumentos;
  if (!archivo.empty()) args.push_back(archivo);
  if (std::string lugar = trimmed(orux); !lugar.empty()) args.push_back(lugar);
  os::ProcessOptions options;
  options.environment = {{"TeskalERP", os::programFolder().string()}};
  // A bare name such as "kwx" has no parent path and is searched for; a program given with its
  // folder is not.
  options.searchPath = !programa.programa.has_parent_path();
  if (cmdde) return cmdde->startProgram(programa.programa, args, options);
  return os::startProcess(programa.programa, args, options).started;
}

std::string noInicia(const os::ProgramaExterno& programa) {
  return "No se pudo iniciar el programa de reportes " + programa.programa.string();
}

}  // namespace

bool iniciarProgramaReportes(std::string_view archivoDatos, std::string_view orux) {
  return iniciarProgramaReportes(os::programaReportes(), archivoDatos, orux);
}

bool iniciarProgramaReportes(const os::ProgramaExterno& programa, std::string_view archivoDatos,
                             std::string_view orux) {
  const std::string archivo = trimmed(archivoDatos);
  if (archivo.empty()) return false;
  if (iniciar(programa, archivo, orux)) return true;
  forms::msgBox(noInicia(programa), kTituloReportes, forms::mb::kCritical);
  return false;
}

bool iniciarProgramaReportes(std::string_view archivoDatos, std::string_view orux,
                             const std::function<void(const std::string& causa)>& alFallar) {
  const os::ProgramaExterno programa = os::programaReportes();
  // The trimmed path is not tested for blank here: iniciar then starts the program with no file.
  if (iniciar(programa, trimmed(archivoDatos), orux)) return true;
  // Called without a check, so alFallar must hold a function; an empty std::function would throw
  // std::bad_function_call.
  alFallar(noInicia(programa));
  return false;
}

bool iniciarProgramaReportes(std::string_view archivoDatos, const ArranqueReportes& arranque) {
  std::string archivo = trimmed(archivoDatos);
  // Trimming before measuring keeps padding from counting towards the length. The cut can itself
  // end on a blank, hence the second trim: "/tmp/a b.KWD" cut at 7 is "/tmp/a " and becomes
  // "/tmp/a".
  if (arranque.largoRuta > 0 && archivo.size() > arranque.largoRuta)
    archivo = trimmed(std::string_view(archivo).substr(0, arranque.largoRuta));
  if (archivo.empty() && !arranque.sinArchivoInicia) return false;
  const os::ProgramaExterno programa = os::programaReportes();
  if (iniciar(programa, archivo, arranque.orux, arranque.cmdde)) return true;
  // alFallar takes precedence over avisaSiNoInicia, so the user is not told twice. With neither
  // set, the false answer is the one sign of the failure.
  if (arranque.alFallar)
    arranque.alFallar(noInicia(programa));
  else if (arranque.avisaSiNoInicia)
    forms::msgBox(noInicia(programa), kTituloReportes, forms::mb::kCritical);
  return false;
}

bool iniciarProgramaReportes(const forms::DataExchange& cmdde, std::string_view archivoDatos,
                             std::string_view orux) {
  const os::ProgramaExterno programa = os::programaReportes();
  const std::string archivo = trimmed(archivoDatos);
  if (archivo.empty()) return false;
  // The control is passed by address and used during this call; nothing here keeps the pointer.
  if (iniciar(programa, archivo, orux, &cmdde)) return true;
  forms::msgBox(noInicia(programa), kTituloReportes, forms::mb::kCritical);
  return false;
}

bool iniciarProgramaReportes(const forms::DataExchange& cmdde, std::string_view archivoDatos,
                             std::string_view orux,
                             const std::function<void(const std::string& causa)>& alFallar) {
  const os::ProgramaExterno programa = os::programaReportes();
  if (iniciar(programa, trimmed(archivoDatos), orux, &cmdde)) return true;
  // As in the overload without a control, a blank path still starts the program and alFallar must
  // not be empty.
  alFallar(noInicia(programa));
  return false;
}

}  // namespace teskal::common
