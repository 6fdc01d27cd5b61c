#pragma once
// Outside programs, started with an argument vector and never through a
// shell: no argument is ever split, expanded or interpreted. Secrets go to
// the child in its environment (ProcessOptions::environment), never on its
// command line, where every user of the machine could read them.
//
//   auto r = os::runProcess("/opt/kwx/kwx", {"-p", dataFile}, std::chrono::seconds(30));
//   if (!r.started) ...r.error...; else if (r.timedOut) ...; else r.exitCode
//
//   os::ProcessOptions opt;
//   opt.environment = {{"TESKAL_CLAVE", clave}};
//   os::startProcess(java, {"-jar", jar, xmlPath}, opt);
//
// The child gets the caller's environment plus the given variables, the
// caller's current folder unless one is given, and none of the caller's open
// files but standard input, output and error.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace teskal::os {

struct ProcessOptions {
  // Added to (or replacing in) the caller's environment.
  std::vector<std::pair<std::string, std::string>> environment;
  // Empty: the caller's current folder.
  std::filesystem::path workingFolder;
  // A program named without a folder is looked up in PATH; otherwise the
  // program must be named by its path.
  bool searchPath = false;
};

struct ProcessResult {
  bool started = false;
  int error = 0;  // errno of a failed start (2: no such program)
  pid_t pid = 0;
  bool exited = false;  // ended on its own, with exitCode
  int exitCode = 0;
  int signal = 0;                        // the signal that ended it, when not exited
  bool timedOut = false;                 // still running at the limit: killed
  bool running = false;                  // still running when looked at
  std::vector<std::string> outputLines;  // standard output, when captured
};

// Starts the program and returns at once. The child is never left as a
// zombie: it is started through a short-lived intermediate process and
// belongs to init, so the caller never waits for it. pid is the program's.
ProcessResult startProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args,
                           const ProcessOptions& options = {});

// Starts the program as a child of the caller, looks once at whether it has
// ended already (exited/exitCode, or running) and returns; a child still
// running is reaped by a thread of the caller when it ends.
ProcessResult startProcessAndLook(const std::filesystem::path& program,
                                  const std::vector<std::string>& args,
                                  const ProcessOptions& options = {});

// Waits for the programs startProcess and startProcessAndLook started from
// this process and that are still running, until `grace` has passed; those
// still running then are killed, startProcess's with what they started.
// Answers how many were killed. A program so started outlives its caller on
// purpose (the report viewer stays open); a test case, whose folder such a
// program may still be writing into, ends them before it cleans up.
int endStartedPrograms(std::chrono::milliseconds grace);

// Starts the program and waits until it ends, or until the time limit (none:
// wait however long it takes); a program still running at the limit is
// killed with its process group and reported timedOut. With captureOutput its
// standard output is returned as lines (without their line ends).
ProcessResult runProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         std::optional<std::chrono::milliseconds> timeLimit,
                         const ProcessOptions& options = {}, bool captureOutput = false);

// Splits a command line into arguments the way the outside programs' command
// lines are written: blanks separate, double quotes group (and are removed),
// \" is a literal quote; backslashes are otherwise kept (Windows-style
// paths). Nothing is expanded.
std::vector<std::string> splitCommandLine(std::string_view line);

}  // namespace teskal::os
