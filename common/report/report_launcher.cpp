#include "common/report/report_launcher.h"

#include "platform/forms/backend.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace teskal::common {
namespace {

std::string trimmed(std::string_view s) {
  const std::size_t end = s.find_last_not_of(" \t\r\n");
  if (end == std::string_view::npos) return {};
  const std::size_t begin = s.find_first_not_of(" \t");
  return std::string(s.substr(begin, end + 1 - begin));
}

bool iniciar(const os::ProgramaExterno& programa, std::string_view archivoDatos,
             std::string_view orux, bool aunSinArchivo) {
  const std::string archivo = trimmed(archivoDatos);
  if (archivo.empty() && !aunSinArchivo) return false;
  std::vector<std::string> args = programa.argumentos;
  if (!archivo.empty()) args.push_back(archivo);
  if (std::string lugar = trimmed(orux); !lugar.empty()) args.push_back(lugar);
  os::ProcessOptions options;
  options.environment = {{"TeskalERP", os::programFolder().string()}};
  options.searchPath = !programa.programa.has_parent_path();
  if (os::startProcess(programa.programa, args, options).started) return true;
  forms::msgBox("No se pudo iniciar el programa de reportes " + programa.programa.string(),
                kTituloReportes, forms::mb::kCritical);
  return false;
}

}  // namespace

bool iniciarProgramaReportes(std::string_view archivoDatos, std::string_view orux) {
  return iniciar(os::programaReportes(), archivoDatos, orux, false);
}

bool iniciarProgramaReportes(const os::ProgramaExterno& programa, std::string_view archivoDatos,
                             std::string_view orux) {
  return iniciar(programa, archivoDatos, orux, false);
}

bool iniciarProgramaReportesAunSinArchivo(std::string_view archivoDatos, std::string_view orux) {
  return iniciar(os::programaReportes(), archivoDatos, orux, true);
}

}  // namespace teskal::common
