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
#include <functional>
#include <string>
#include <string_view>

#include "platform/os/report_program.h"

namespace teskal::forms {
class DataExchange;
}

namespace teskal::common {

inline constexpr const char* kTituloReportes = "Teskal - Generación de Informes";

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

// The same, started by the form's data-exchange control (CmDDE1).
bool iniciarProgramaReportes(const forms::DataExchange& cmdde, std::string_view archivoDatos,
                             std::string_view orux = {});
bool iniciarProgramaReportes(const forms::DataExchange& cmdde, std::string_view archivoDatos,
                             std::string_view orux,
                             const std::function<void(const std::string& causa)>& alFallar);

}  // namespace teskal::common
