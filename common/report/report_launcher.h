#pragma once
// Starts the report program on a report data file, for every form that
// prints: the path as one argument (its trailing blanks trimmed), an optional
// window place "/ORUX:left,top,width,height" (twips) as a second, never
// waited for; each start is a window of its own.
//
//   common::iniciarProgramaReportes(archivoDatos);
//
// The program is <program files>/KWX/kwx (platform/os/report_program.h). It gets the caller's
// program folder as TeskalERP, so it finds the caller's templates in its REPORTES folder.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/os/report_program.h"

namespace teskal::forms {
class DataExchange;
}

namespace teskal::common {

inline constexpr const char* kTituloReportes = "Teskal - Generación de Informes";
// The report program's window place that many prints give after the path.
inline constexpr const char* kOrux = "/ORUX:1000,1000,14000,10000";

// A blank path starts nothing and answers false quietly; a program that does
// not start is reported to the user ("No se pudo iniciar el programa de
// reportes ...") and answers false.
bool iniciarProgramaReportes(std::string_view archivoDatos, std::string_view orux = {});
// The same with a program given (the setting's, read by os::programaReportes()).
bool iniciarProgramaReportes(const os::ProgramaExterno& programa, std::string_view archivoDatos,
                             std::string_view orux = {});

// The reprint of a stored document: the program is started on whatever path
// the print method gave, a blank one too (then with no file), and a start
// that fails is told by the caller, given the cause.
bool iniciarProgramaReportes(std::string_view archivoDatos, std::string_view orux,
                             const std::function<void(const std::string& causa)>& alFallar);

// How a form's print starts the report program, as its command line is
// built: the form's data-exchange control that starts it (none: started
// directly), the path cut at its length (trailing blanks off, then at most
// `largoRuta` characters; 0 keeps it whole), the window switch after it, what
// a blank path gives (the program with no file, or nothing), and whether a
// program that does not start is told ("No se pudo iniciar el programa de
// reportes ...") or passed over, as a print that does not look at the start.
struct ArranqueReportes {
  const forms::DataExchange* cmdde = nullptr;
  std::size_t largoRuta = 0;
  std::string_view orux = {};
  bool sinArchivoInicia = true;
  bool avisaSiNoInicia = false;
  // When given, a failed start is handed its cause instead of the notice.
  std::function<void(const std::string& causa)> alFallar = {};
};

// The "KWX " and path command of most forms: through the control, the path
// whole, the program started on a blank path too, a failed start passed over.
inline ArranqueReportes porControl(const forms::DataExchange& cmdde, std::size_t largoRuta = 0,
                                   std::string_view orux = {}) {
  return {.cmdde = &cmdde, .largoRuta = largoRuta, .orux = orux};
}

// Answers whether the program was started.
bool iniciarProgramaReportes(std::string_view archivoDatos, const ArranqueReportes& arranque);

// The same, started by the form's data-exchange control (CmDDE1).
bool iniciarProgramaReportes(const forms::DataExchange& cmdde, std::string_view archivoDatos,
                             std::string_view orux = {});
bool iniciarProgramaReportes(const forms::DataExchange& cmdde, std::string_view archivoDatos,
                             std::string_view orux,
                             const std::function<void(const std::string& causa)>& alFallar);

}  // namespace teskal::common
