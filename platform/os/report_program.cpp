/*
 * Turns a setting's command line into a program with arguments, works out the report program's
 * path, and starts either one. A name without a folder is first resolved through PATH, and the
 * start fails if nothing is found there.
 */
#include "platform/os/report_program.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/os/installation_settings.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace teskal::os {

namespace fs = std::filesystem;

std::optional<ProgramaExterno> programaDeAjuste(std::string_view ajuste) {
  std::optional<std::string> valor = installationSetting(ajuste);
  if (!valor) return std::nullopt;
  std::vector<std::string> partes = splitCommandLine(*valor);
  if (partes.empty()) return std::nullopt;
  ProgramaExterno p;
  p.programa = partes.front();
  p.argumentos.assign(partes.begin() + 1, partes.end());
  return p;
}

std::optional<fs::path> buscarEnPath(std::string_view nombre) {
  const char* path = std::getenv("PATH");
  // The fallback list serves only when PATH is unset; a PATH set to nothing finds nothing.
  std::string_view resto(path ? path : "/usr/local/bin:/usr/bin:/bin");
  while (!resto.empty()) {
    const std::size_t dos = resto.find(':');
    const std::string_view carpeta = resto.substr(0, dos);
    // After the last entry resto becomes empty, which ends the loop.
    resto = dos == std::string_view::npos ? std::string_view() : resto.substr(dos + 1);
    if (carpeta.empty() || carpeta.front() != '/') continue;
    fs::path candidato = fs::path(carpeta) / nombre;
    std::error_code ec;
    // The error_code form makes an unreadable folder count as no match instead of throwing.
    if (fs::is_regular_file(candidato, ec) && ::access(candidato.c_str(), X_OK) == 0)
      return candidato;
  }
  return std::nullopt;
}

bool iniciarPrograma(const ProgramaExterno& p) {
  fs::path programa = p.programa;
  if (!programa.has_parent_path()) {
    auto hallado = buscarEnPath(programa.string());
    if (!hallado) return false;
    programa = *hallado;
  }
  return startProcess(programa, p.argumentos).started;
}

ProgramaExterno programaReportes() {
  const char* carpeta =
      getEnv("PROCESSOR_ARCHITECTURE") == "x86" ? "ProgramFiles" : "ProgramFiles(x86)";
  return ProgramaExterno{fs::path(getEnv(carpeta)) / "KWX" / "kwx", {}};
}

}  // namespace teskal::os
