/*
 * Runs real programs through the process functions and checks the ProcessResult, or what the
 * programs leave in /proc and in temporary folders. The runProcess cases can judge the result at
 * once, since that call waits for the end. Those on startProcess and startProcessAndLook poll in
 * bounded loops, because the program may outlive the call. The list that endStartedPrograms
 * empties is shared by the whole test process, so a program left running by one case can change
 * the count another one gets.
 */
#include "platform/os/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "platform/os/os_test_support.h"

namespace teskal::os {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Gone, or a zombie waiting for init: either way no longer running.
bool running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The program name in parentheses may itself hold blanks or parentheses, hence the last ')'. The
  // state letter stands two places after it: in "12 (sh) S 1" the ')' is at 6 and the S at 8.
  auto close = line.rfind(')');
  return close != std::string::npos && line.size() > close + 2 && line[close + 2] != 'Z';
}

TEST(Process, ArgumentsReachTheProgramUntouched) {
  // printf repeats its format for each further argument, so the seven after it give one line each,
  // the empty one included. A shell in between would have changed $HOME, * and `id`.
  std::vector<std::string> args = {
      "%s\\n", "dos palabras", "comillas \"dobles\" y 'simples'", "$HOME", "*", "a;b|c",
      "",      "`id`"};
  auto r = runProcess("/usr/bin/printf", args, 5s, {}, true);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.outputLines, std::vector<std::string>(args.begin() + 1, args.end()));
}

TEST(Process, EnvironmentAndFolderGiven) {
  setenv("TESKAL_HEREDADA", "si", 1);
  setenv("TESKAL_CAMBIADA", "antes", 1);
  ProcessOptions opt;
  // One name is new and one is already set: prepare leaves out the inherited entry of the second,
  // so env must list it once, with the new value.
  opt.environment = {{"TESKAL_CLAVE", "s3cr3t con espacios"}, {"TESKAL_CAMBIADA", "despues"}};
  auto r = runProcess("/usr/bin/env", {}, 5s, opt, true);
  ASSERT_TRUE(r.started);
  auto has = [&](const std::string& line) {
    return std::count(r.outputLines.begin(), r.outputLines.end(), line);
  };
  EXPECT_EQ(has("TESKAL_CLAVE=s3cr3t con espacios"), 1);
  EXPECT_EQ(has("TESKAL_HEREDADA=si"), 1);
  EXPECT_EQ(has("TESKAL_CAMBIADA=despues"), 1);
  EXPECT_EQ(has("TESKAL_CAMBIADA=antes"), 0);

  testing::TempDir dir;
  opt.workingFolder = dir.path();
  r = runProcess("/bin/pwd", {}, 5s, opt, true);
  // pwd prints the folder with symbolic links resolved, so the expected path is resolved too.
  EXPECT_EQ(r.outputLines, std::vector<std::string>{fs::canonical(dir.path()).string()});
}

TEST(Process, ExitCodesAndFailedStarts) {
  // Covers three line ends: a plain newline, a CR LF whose CR is dropped, and a last line with
  // none, which only the final takeLines call hands over.
  auto r = runProcess("/bin/sh", {"-c", "echo uno; printf 'dos\\r\\ntres'; exit 7"}, std::nullopt,
                      {}, true);
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 7);
  EXPECT_EQ(r.outputLines, (std::vector<std::string>{"uno", "dos", "tres"}));

  r = runProcess("/no/existe/programa", {}, 5s);
  EXPECT_FALSE(r.started);
  // The errno of execve in the child (ENOENT), brought back through the report pipe.
  EXPECT_EQ(r.error, 2);

  // Named without a folder: not looked up in PATH unless asked.
  r = runProcess("printf", {"x"}, 5s, {}, true);
  // The bare name goes to execve as it is and is taken relative to the current folder, so no
  // program called printf may lie there.
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.error, 2);
  ProcessOptions searched;
  searched.searchPath = true;
  r = runProcess("printf", {"x"}, 5s, searched, true);
  EXPECT_TRUE(r.started);
  EXPECT_EQ(r.outputLines, std::vector<std::string>{"x"});

  ProcessOptions missingFolder;
  missingFolder.workingFolder = "/no/existe";
  r = runProcess("/bin/pwd", {}, 5s, missingFolder);
  // The child changes folder before execve, so a missing folder is a failed start and pwd never
  // runs.
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.error, 2);
}

TEST(Process, OpenFilesAreNotInherited) {
  testing::TempDir dir;
  int fd = open((dir / "abierto").c_str(), O_CREAT | O_WRONLY, 0600);  // no O_CLOEXEC
  ASSERT_GE(fd, 0);
  // A fixed, high number that the script can name and the shell is unlikely to use itself; a
  // descriptor made by dup2 does not carry close-on-exec.
  ASSERT_EQ(dup2(fd, 50), 50);
  auto r = runProcess("/bin/sh", {"-c", "if [ -e /proc/$$/fd/50 ]; then echo si; else echo no; fi"},
                      5s, {}, true);
  close(50);
  close(fd);
  EXPECT_EQ(r.outputLines, std::vector<std::string>{"no"});
}

TEST(Process, TimeLimitKillsTheProgramAndWhatItStarted) {
  auto begin = std::chrono::steady_clock::now();
  // The background sleep stays in the shell's process group and also holds the output pipe open,
  // so this needs both the group kill and a last read that does not block.
  auto r = runProcess("/bin/sh", {"-c", "sleep 30 & echo $!; wait"}, 300ms, {}, true);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
  ASSERT_TRUE(r.started);
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(r.exited);
  EXPECT_EQ(r.signal, SIGKILL);
  ASSERT_EQ(r.outputLines.size(), 1u);
  pid_t grandchild = std::stoi(r.outputLines[0]);
  // runProcess waits only for the shell; the grandchild got the same signal but may take a moment
  // to go.
  for (int i = 0; i < 100 && running(grandchild); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(running(grandchild));
}

// A program that never stops writing must still be stopped at the limit.
TEST(Process, TimeLimitHoldsWhileTheProgramKeepsWriting) {
  auto begin = std::chrono::steady_clock::now();
  auto r = runProcess("/bin/sh", {"-c", "while :; do echo x; done"}, 300ms, {}, true);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
  ASSERT_TRUE(r.started);
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(r.exited);
  EXPECT_FALSE(r.outputLines.empty());
}

TEST(Process, StartWithoutWaitingLeavesNoChild) {
  testing::TempDir dir;
  fs::path mark = dir / "marca";
  ProcessOptions opt;
  opt.environment = {{"TESKAL_CLAVE", "s3cr3t"}};
  auto begin = std::chrono::steady_clock::now();
  // The first argument after the script becomes $0, so the extra "sh" makes the mark's path $1.
  auto r = startProcess(
      "/bin/sh", {"-c", "sleep 0.3; printf %s \"$TESKAL_CLAVE\" > \"$1\"", "sh", mark.string()},
      opt);
  // Less than the script's 0.3 s sleep, so a call that waited for the program would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 250ms);
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_GT(r.pid, 0);
  EXPECT_TRUE(running(r.pid));
  // Not our child: nothing to wait for, no zombie left behind.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  // ECHILD means no children at all; with one still running waitpid would have returned 0.
  EXPECT_EQ(errno, ECHILD);
  for (int i = 0; i < 300 && !fs::exists(mark); ++i) std::this_thread::sleep_for(10ms);
  // The shell creates the file before printf fills it, so the text is read only after the program
  // has ended.
  for (int i = 0; i < 100 && running(r.pid); ++i) std::this_thread::sleep_for(10ms);
  std::ifstream in(mark);
  std::string got;
  std::getline(in, got);
  EXPECT_EQ(got, "s3cr3t");

  r = startProcess("/no/existe/programa", {});
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.error, 2);
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

std::string firstLine(const fs::path& p) {
  std::ifstream in(p);
  std::string line;
  std::getline(in, line);
  return line;
}

// A program started and let go, still about to write into a test's folder
// as the folder goes: the folder waits for it. Each says outside the folder
// whether its write there worked.
TEST(Process, ATestsFolderGoesOnlyOnceTheProgramsItStartedHaveEnded) {
  // Declared outside the inner block, so the answers outlast the folder being tested.
  testing::TempDir outside;
  const std::string script = "sleep 0.3; echo x > \"$1/llamada\" && echo si > \"$2\"";
  {
    testing::TempDir dir;
    ASSERT_TRUE(startProcess("/bin/sh", {"-c", script, "sh", dir.path().string(),
                                         (outside / "suelto").string()})
                    .started);
    ASSERT_TRUE(startProcessAndLook("/bin/sh", {"-c", script, "sh", dir.path().string(),
                                                (outside / "hijo").string()})
                    .running);
  }
  // Read without a wait loop: both programs must have finished by the time the inner block closed.
  EXPECT_EQ(firstLine(outside / "suelto"), "si");
  EXPECT_EQ(firstLine(outside / "hijo"), "si");
}

// One still running when the wait is over is killed, with what it started.
TEST(Process, ProgramsRunningPastTheGraceAreKilledWithWhatTheyStarted) {
  testing::TempDir dir;
  const fs::path nieto = dir / "nieto";
  auto suelto =
      startProcess("/bin/sh", {"-c", "sleep 30 & echo $! > \"$1\"; wait", "sh", nieto.string()});
  auto hijo = startProcessAndLook("/bin/sleep", {"30"});
  ASSERT_TRUE(suelto.started && hijo.running);
  // An absent file and one created but not yet written both give an empty line; the grace may
  // start only once the grandchild's pid is known.
  for (int i = 0; i < 500 && firstLine(nieto).empty(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_FALSE(firstLine(nieto).empty());
  const pid_t dormido = std::stoi(firstLine(nieto));
  const auto begin = std::chrono::steady_clock::now();
  // Counts the two programs started, not the grandchild, which dies with its group.
  EXPECT_EQ(endStartedPrograms(200ms), 2);
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
  for (pid_t pid : {suelto.pid, hijo.pid, dormido}) {
    for (int i = 0; i < 500 && running(pid); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(running(pid)) << pid;
  }
  // The first call swapped the list out, so nothing is left to wait for or kill.
  EXPECT_EQ(endStartedPrograms(0ms), 0) << "each is ended once";
}

TEST(Process, CommandLinesSplitWithoutAShell) {
  // Quotes toggle grouping without ending an argument, so a"b c"d becomes ab cd; a quote alone
  // also opens an argument, so "" gives one empty string while blanks give none.
  struct Case {
    const char* line;
    std::vector<std::string> args;
  } cases[] = {
      {"", {}},
      {"   ", {}},
      {"-p archivo.kwd", {"-p", "archivo.kwd"}},
      {"  uno   dos  ", {"uno", "dos"}},
      {"\"C:\\Archivos de Programa\\KWX\\kwx.exe\" /P",
       {"C:\\Archivos de Programa\\KWX\\kwx.exe", "/P"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"dijo \\\"hola\\\"", {"dijo", "\"hola\""}},
      {"$HOME *.kwd;rm", {"$HOME", "*.kwd;rm"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.args) << c.line;
}

// Looked at once: a program still running says so and is reaped by the
// caller when it ends (no zombie left); one seen ended gives its own code.
TEST(StartProcessAndLook, ARunningProgramIsReapedAndAnEndedOneGivesItsCode) {
  ProcessResult r = startProcessAndLook("/bin/sleep", {"0.3"});
  ASSERT_TRUE(r.started);
  EXPECT_TRUE(r.running);
  const fs::path proc = "/proc/" + std::to_string(r.pid);
  // A zombie keeps its /proc entry, so the entry vanishes only after the reaping thread's waitpid.
  for (int i = 0; i < 200 && fs::exists(proc); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(fs::exists(proc)) << "left as a zombie";

  bool visto = false;
  // Whether the single look comes after the exit is a race: the report pipe closes at exec, a
  // little before the program ends. So it is tried until one is seen ended.
  for (int i = 0; i < 100 && !visto; ++i) {
    ProcessResult e = startProcessAndLook("/bin/sh", {"-c", "exit 3"});
    ASSERT_TRUE(e.started);
    if (e.running) {
      std::this_thread::sleep_for(1ms);
      continue;
    }
    visto = true;
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.exitCode, 3);
  }

  ProcessResult missing = startProcessAndLook("/no/existe", {});
  // The child that failed to exec leaves with 127, but that status is not copied into the result
  // when started is false.
  EXPECT_FALSE(missing.started);
  EXPECT_EQ(missing.error, ENOENT);
}

}  // namespace
}  // namespace teskal::os
