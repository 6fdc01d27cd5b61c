#include "erp/menu/outside_commands.h"

#include <filesystem>

#include "common/report/report_launcher.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"
#include "platform/os/report_program.h"

namespace teskal::erp {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCalculadoras[] = {"gnome-calculator", "galculator", "mate-calc", "kcalc",
                                         "qalculate-gtk",    "xcalc"};

}  // namespace

std::optional<os::ProgramaExterno> programaCalculadora() {
  for (const char* nombre : kCalculadoras)
    if (auto hallado = os::buscarEnPath(nombre)) return os::ProgramaExterno{*hallado, {}};
  return std::nullopt;
}

// Started and not looked at again: whether it started is not told.
void comandoCalculadora(const forms::DataExchange& cmdde) {
  if (std::optional<os::ProgramaExterno> calculadora = programaCalculadora())
    cmdde.startProgram(calculadora->programa, calculadora->argumentos, {});
}

void comandoCorregirKwx(const forms::DataExchange& cmdde) {
  const std::string appdata = os::getEnv("APPDATA");
  if (appdata.find_first_not_of(' ') == std::string::npos) return;
  const fs::path carpeta = fs::path(appdata) / "KWX";
  // Only an empty folder is removed; one that holds files, a link or a
  // folder that is not there is a failure.
  std::error_code ec;
  const bool carpetaReal = fs::is_directory(fs::symlink_status(carpeta, ec));
  if (!carpetaReal || !fs::remove(carpeta, ec) || ec) {
    forms::msgBox("La tarea no se pudo ejecutar", kTituloComando, forms::mb::kCritical);
    return;
  }
  forms::msgBox("La tarea se ha ejecutado con éxito", kTituloComando, forms::mb::kInformation);
  // With no file; not waited for, nor checked that it started.
  common::iniciarProgramaReportes({}, common::porControl(cmdde));
}

void comandoInfoVersiones(forms::Form& menu) {
  forms::TextBox& caja = menu.text("txtInfoVer");
  // By its bare name, in the current folder (the program's, as it is
  // installed and started). A file that cannot be read leaves the box as it
  // was.
  caja.loadFromFile(kNotasDeVersion);
  caja.setVisible(true);
  caja.setFocus();
}

}  // namespace teskal::erp
