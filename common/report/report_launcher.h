#pragma once
// Starts the report program on a report data file, for every form that
// prints: the path as one argument (its trailing blanks trimmed), an optional
// window place "/ORUX:left,top,width,height" (twips) as a second, never
// waited for; each start is a window of its own.
//
//   common::iniciarProgramaReportes(archivoDatos);
//
// The program is the installation setting PROGRAMA-KWX (default
// <program files>/KWX/kwx). It gets the caller's program folder as
// TeskalERP, so it finds the caller's templates in its REPORTES folder.
#include <string_view>

#include "platform/os/report_program.h"

namespace teskal::common {

inline constexpr const char* kTituloReportes = "Teskal - Generación de Informes";

// A blank path starts nothing and answers false quietly; a program that does
// not start is reported to the user ("No se pudo iniciar el programa de
// reportes ...") and answers false.
bool iniciarProgramaReportes(std::string_view archivoDatos, std::string_view orux = {});
// The same with a program given (the setting's, read by os::programaReportes()).
bool iniciarProgramaReportes(const os::ProgramaExterno& programa, std::string_view archivoDatos,
                             std::string_view orux = {});
// For the forms whose print starts the program whatever the path: a blank one
// starts it on no file, with the window place only.
bool iniciarProgramaReportesAunSinArchivo(std::string_view archivoDatos, std::string_view orux);

}  // namespace teskal::common
