/*
 * Starts two programs that live outside the application, a calculator and a report program, and
 * shows the version notes in a text box of the menu. Each program comes from an installation
 * setting when that names one, and otherwise from a built-in fallback. The commands hand it to
 * iniciar, which looks a bare name up in PATH and does not wait for the program to end.
 */
#include "erp/outside_commands.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "common/installation_settings.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace teskal::erp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCalculadoras[] = {"gnome-calculator", "galculator", "mate-calc", "kcalc",
                                         "qalculate-gtk",    "xcalc"};

// A program named without a folder, found in PATH (never in the current
// folder, which an empty PATH entry would mean).
std::optional<fs::path> enElPath(std::string_view nombre) {
  const char* path = std::getenv("PATH");
  std::string_view resto(path ? path : "/usr/local/bin:/usr/bin:/bin");
  while (!resto.empty()) {
    // For "/usr/bin::/opt" the passes see "/usr/bin", "" and "/opt", and the empty one is skipped.
    // Without a colon, substr takes all that is left and resto becomes empty, which ends the loop.
    const std::size_t dos = resto.find(':');
    const std::string_view carpeta = resto.substr(0, dos);
    resto = dos == std::string_view::npos ? std::string_view() : resto.substr(dos + 1);
    if (carpeta.empty() || carpeta.front() != '/') continue;
    fs::path candidato = fs::path(carpeta) / nombre;
    // The error code overload keeps an unreadable folder from throwing, so the search goes on. The
    // regular file test is needed because a directory can pass X_OK too.
    std::error_code ec;
    if (fs::is_regular_file(candidato, ec) && ::access(candidato.c_str(), X_OK) == 0)
      return candidato;
  }
  return std::nullopt;
}

// A setting written as a command line: the program and its arguments.
std::optional<ProgramaExterno> desdeAjuste(const char* ajuste) {
  std::optional<std::string> valor = common::installationSetting(ajuste);
  if (!valor) return std::nullopt;
  std::vector<std::string> partes = os::splitCommandLine(*valor);
  // A setting that splits into no parts counts as unset, so the caller uses its fallback.
  if (partes.empty()) return std::nullopt;
  ProgramaExterno p;
  p.programa = partes.front();
  p.argumentos.assign(partes.begin() + 1, partes.end());
  return p;
}

// Starts it without waiting; false when it could not start.
bool iniciar(const ProgramaExterno& p) {
  fs::path programa = p.programa;
  if (!programa.has_parent_path()) {
    auto hallado = enElPath(programa.string());
    if (!hallado) return false;
    programa = *hallado;
  }
  return os::startProcess(programa, p.argumentos).started;
}

}  // namespace

std::optional<ProgramaExterno> programaCalculadora() {
  if (auto p = desdeAjuste("CALCULADORA")) return p;
  for (const char* nombre : kCalculadoras)
    if (auto hallado = enElPath(nombre)) return ProgramaExterno{*hallado, {}};
  return std::nullopt;
}

ProgramaExterno programaReportes() {
  if (auto p = desdeAjuste("PROGRAMA-KWX")) return *p;
  // The 32-bit programs folder is ProgramFiles on an x86 system and ProgramFiles(x86) elsewhere.
  const char* carpeta =
      os::getEnv("PROCESSOR_ARCHITECTURE") == "x86" ? "ProgramFiles" : "ProgramFiles(x86)";
  return ProgramaExterno{fs::path(os::getEnv(carpeta)) / "KWX" / "kwx", {}};
}

void comandoCalculadora() {
  std::optional<ProgramaExterno> calculadora = programaCalculadora();
  if (!calculadora) {
    forms::msgBox(
        "No se encontró una calculadora instalada. Indique la que se debe usar en el ajuste "
        "CALCULADORA de teskal.conf.",
        kTituloComando, 16);
    return;
  }
  if (!iniciar(*calculadora))
    forms::msgBox("No se pudo iniciar la calculadora " + calculadora->programa.string(),
                  kTituloComando, 16);
}

void comandoCorregirKwx() {
  const std::string appdata = os::getEnv("APPDATA");
  // With an empty APPDATA the path would be a relative "KWX", and rmdir would act inside the
  // current folder.
  if (appdata.find_first_not_of(' ') == std::string::npos) return;
  const fs::path carpeta = fs::path(appdata) / "KWX";
  // As a folder is removed: only when empty, and never through a link.
  if (::rmdir(carpeta.c_str()) != 0) {
    forms::msgBox("La tarea no se pudo ejecutar", kTituloComando, 16);
    return;
  }
  forms::msgBox("La tarea se ha ejecutado con éxito", kTituloComando, 64);
  ProgramaExterno reportes = programaReportes();
  if (!iniciar(reportes))
    forms::msgBox("No se pudo iniciar el programa de reportes " + reportes.programa.string(),
                  kTituloComando, 16);
}

void comandoInfoVersiones(forms::Form& menu) {
  const fs::path notas = os::programFolder() / kNotasDeVersion;
  forms::TextBox& caja = menu.text("txtInfoVer");
  if (!caja.loadFromFile(notas.string())) {
    forms::msgBox("No se encontró el archivo de información de versiones " + notas.string(),
                  kTituloComando, 64);
    return;
  }
  caja.setVisible(true);
  caja.setFocus();
}

}  // namespace teskal::erp
