#pragma once
// The report program, and how an outside program named by an installation
// setting (platform/os/installation_settings.h) is found and started: by argument
// vector, never through a shell, without waiting for it.
//
//   os::ProgramaExterno reportes = os::programaReportes();
//   if (!os::iniciarPrograma(reportes)) ...tell the user...;
//
// The report program is <program files folder>/KWX/kwx, the folder named by
// "ProgramFiles" on an x86 machine, "ProgramFiles(x86)" on others; no setting
// moves it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teskal::os {

// A program to start and its arguments; a program named without a folder is
// looked up in PATH.
struct ProgramaExterno {
  std::filesystem::path programa;
  std::vector<std::string> argumentos;
};

// The program a setting names, written as a command line; none when the
// setting is missing or blank.
std::optional<ProgramaExterno> programaDeAjuste(std::string_view ajuste);

// A program named without a folder, found in the absolute folders of PATH
// (never the current folder, which an empty or relative entry would mean).
std::optional<std::filesystem::path> buscarEnPath(std::string_view nombre);

// Starts the program without waiting; false when it could not start.
bool iniciarPrograma(const ProgramaExterno& programa);

ProgramaExterno programaReportes();

}  // namespace teskal::os
