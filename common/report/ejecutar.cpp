#include "common/report/ejecutar.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/process.h"

namespace {

// The platform's code for a process still running.
constexpr unsigned kStillActive = 259;

// Nine digits with leading zeros, the last nine of a longer code.
std::string code(unsigned value) {
  char digits[10];
  std::snprintf(digits, sizeof digits, "%09u", value % 1'000'000'000u);
  return digits;
}

// A program ended by a signal reports it as shells do.
unsigned exitCodeOf(const teskal::os::ProcessResult& r) {
  return static_cast<unsigned>(r.exited ? r.exitCode : 128 + r.signal);
}

}  // namespace

void EJECUTAR(const teskal::records::Text<256>& programa,
              const teskal::records::Text<256>& argumentos,
              const teskal::records::Text<1>& espera) {
  std::string program = programa.trimmed();
  std::string arguments;
  if (program.empty())
    program = "MSGBOX.EXE";
  else
    arguments = argumentos.trimmed();

  std::cout << "Execute the program " << program << (arguments.empty() ? "" : " ") << arguments
            << std::endl;
  const std::vector<std::string> args = teskal::os::splitCommandLine(arguments);
  const bool wait = espera[0] == U'S';
  // Without waiting the code is read at once: a program still running
  // reports the code of a process still active.
  teskal::os::ProcessResult r = wait ? teskal::os::runProcess(program, args, std::nullopt)
                                     : teskal::os::startProcessAndLook(program, args);
  if (r.started) {
    std::cout << "Return code from " << program << " is '"
              << code(r.running ? kStillActive : exitCodeOf(r)) << "'." << std::endl;
  } else {
    std::cout << "Failed in execution " << program << std::endl
              << "Return code is '" << code(static_cast<unsigned>(r.error)) << "'." << std::endl;
  }
}
