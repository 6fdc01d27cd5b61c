#include "platform/os/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/os/files.h"

extern char** environ;

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

// Everything the child needs, built before fork: after it, the child may only
// make system calls.
struct Prepared {
  std::string program;
  std::vector<std::string> argStore, envStore;
  std::vector<char*> argv, envp;
  std::string folder;
  int maxFd = 0;
};

bool executableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's path, or empty when a name without folder is not in PATH.
std::string resolve(const fs::path& program, bool searchPath) {
  std::string name = program.string();
  if (!searchPath || name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string_view rest(path ? path : "/usr/local/bin:/usr/bin:/bin");
  while (true) {
    auto colon = rest.find(':');
    std::string folder(rest.substr(0, colon));
    std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (executableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

Prepared prepare(const fs::path& program, const std::vector<std::string>& args,
                 const ProcessOptions& options) {
  Prepared p;
  p.program = resolve(program, options.searchPath);
  p.argStore.push_back(program.string());
  p.argStore.insert(p.argStore.end(), args.begin(), args.end());
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    bool replaced = false;
    for (const auto& [name, value] : options.environment)
      if (entry.size() > name.size() && entry.substr(0, name.size()) == name &&
          entry[name.size()] == '=')
        replaced = true;
    if (!replaced) p.envStore.emplace_back(entry);
  }
  for (const auto& [name, value] : options.environment) p.envStore.push_back(name + "=" + value);
  for (auto& a : p.argStore) p.argv.push_back(a.data());
  p.argv.push_back(nullptr);
  for (auto& e : p.envStore) p.envp.push_back(e.data());
  p.envp.push_back(nullptr);
  p.folder = options.workingFolder.string();
  long open = ::sysconf(_SC_OPEN_MAX);
  p.maxFd = static_cast<int>(open > 0 && open < 65536 ? open : 65536);
  return p;
}

// Messages from the child side, each one write (atomic on a pipe).
struct Report {
  char tag;  // 'p': pid of the program, 'e': errno of a failed start
  int value;
};

void report(int fd, char tag, int value) {
  Report r{tag, value};
  ssize_t ignored = ::write(fd, &r, sizeof r);
  (void)ignored;
}

// In the child: becomes the program or reports why not. Only system calls.
[[noreturn]] void execChild(const Prepared& p, int reportFd, int stdoutFd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGCHLD, SIGHUP})
    sigaction(sig, &dfl, nullptr);
  if (stdoutFd >= 0 && ::dup2(stdoutFd, STDOUT_FILENO) < 0) {
    report(reportFd, 'e', errno);
    _exit(127);
  }
  // Every other descriptor closes at exec; the report pipe already does.
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
    for (int fd = 3; fd < p.maxFd; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  if (!p.folder.empty() && ::chdir(p.folder.c_str()) != 0) {
    report(reportFd, 'e', errno);
    _exit(127);
  }
  ::execve(p.program.c_str(), p.argv.data(), p.envp.data());
  report(reportFd, 'e', errno);
  _exit(127);
}

// Reads the child side's reports until the pipe closes (at exec, or at the
// end of the intermediate process).
void readReports(int fd, ProcessResult& r) {
  Report rep{};
  while (true) {
    ssize_t n = ::read(fd, &rep, sizeof rep);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(sizeof rep)) break;
    if (rep.tag == 'p') r.pid = rep.value;
    if (rep.tag == 'e') {
      r.started = false;
      r.error = rep.value;
    }
  }
}

bool makePipe(int fds[2], ProcessResult& r) {
  if (::pipe2(fds, O_CLOEXEC) == 0) return true;
  r.error = errno;
  return false;
}

void takeLines(std::string& pending, std::vector<std::string>& lines, bool final) {
  std::size_t start = 0, nl;
  while ((nl = pending.find('\n', start)) != std::string::npos) {
    std::string line = pending.substr(start, nl - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = nl + 1;
  }
  pending.erase(0, start);
  if (final && !pending.empty()) {
    if (pending.back() == '\r') pending.pop_back();
    lines.push_back(std::move(pending));
    pending.clear();
  }
}

// The programs started and let go, each by a handle that names it and no
// other process even after it ends (its pid may be given to another).
struct StartedProgram {
  UniqueFd handle;
  pid_t pid;
  pid_t group;  // the group of its own that startProcess gave it; 0: none
};
std::mutex startedProgramsMutex;
std::vector<StartedProgram> startedPrograms;

// By system call: the C library's header for them (2.36) declares them
// without C linkage.
int pidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }
void pidfdKill(int handle) { ::syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0); }

bool programEnded(const StartedProgram& s, int waitMs) {
  pollfd pfd{s.handle.get(), POLLIN, 0};
  int n;
  while ((n = ::poll(&pfd, 1, waitMs)) < 0 && errno == EINTR) {
  }
  return n != 0;
}

// Called while the program's pid is still its own: it has not been reaped.
void keepStarted(pid_t pid, pid_t group) {
  UniqueFd handle(pidfdOpen(pid));
  if (!handle) return;
  std::lock_guard lock(startedProgramsMutex);
  std::erase_if(startedPrograms, [](const StartedProgram& s) { return programEnded(s, 0); });
  startedPrograms.push_back({std::move(handle), pid, group});
}

void setStatus(ProcessResult& r, int status) {
  if (WIFEXITED(status)) {
    r.exited = true;
    r.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    r.signal = WTERMSIG(status);
  }
}

}  // namespace

ProcessResult startProcess(const fs::path& program, const std::vector<std::string>& args,
                           const ProcessOptions& options) {
  ProcessResult r;
  Prepared p = prepare(program, args, options);
  if (p.program.empty()) {
    r.error = ENOENT;
    return r;
  }
  int fds[2], hold[2];
  if (!makePipe(fds, r)) return r;
  if (!makePipe(hold, r)) {
    ::close(fds[0]);
    ::close(fds[1]);
    return r;
  }
  pid_t middle = ::fork();
  if (middle < 0) {
    r.error = errno;
    for (int fd : {fds[0], fds[1], hold[0], hold[1]}) ::close(fd);
    return r;
  }
  if (middle == 0) {
    // The intermediate process: its own session, so that the program
    // outlives the caller's terminal; it ends once the caller has a handle
    // on the program (until then the program keeps its pid, even ended), and
    // the program is adopted by init, which reaps it.
    ::close(fds[0]);
    ::close(hold[1]);
    ::setsid();
    pid_t child = ::fork();
    if (child < 0) {
      report(fds[1], 'e', errno);
      _exit(127);
    }
    if (child == 0) execChild(p, fds[1], -1);
    report(fds[1], 'p', child);
    ::close(fds[1]);
    char ignored;
    while (::read(hold[0], &ignored, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
  }
  ::close(fds[1]);
  ::close(hold[0]);
  r.started = true;
  readReports(fds[0], r);
  ::close(fds[0]);
  if (r.started && r.pid > 0) keepStarted(r.pid, middle);
  ::close(hold[1]);
  int status;
  while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (r.started && r.pid == 0) {
    r.started = false;
    r.error = ECHILD;
  }
  return r;
}

ProcessResult startProcessAndLook(const fs::path& program, const std::vector<std::string>& args,
                                  const ProcessOptions& options) {
  ProcessResult r;
  Prepared p = prepare(program, args, options);
  if (p.program.empty()) {
    r.error = ENOENT;
    return r;
  }
  int fds[2];
  if (!makePipe(fds, r)) return r;
  pid_t pid = ::fork();
  if (pid < 0) {
    r.error = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    return r;
  }
  if (pid == 0) execChild(p, fds[1], -1);
  ::close(fds[1]);
  r.started = true;
  r.pid = pid;
  readReports(fds[0], r);
  ::close(fds[0]);
  // In the caller's own group: only the program itself is ever ended.
  if (r.started) keepStarted(pid, 0);
  int status = 0;
  pid_t done;
  while ((done = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (done == pid) {
    if (r.started) setStatus(r, status);
  } else {
    r.running = true;
    // The caller lets go of it: a thread of its own reaps it when it ends.
    std::thread([pid] {
      int ignored;
      while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  }
  return r;
}

int endStartedPrograms(std::chrono::milliseconds grace) {
  std::vector<StartedProgram> running;
  {
    std::lock_guard lock(startedProgramsMutex);
    running.swap(startedPrograms);
  }
  const auto deadline = std::chrono::steady_clock::now() + grace;
  int killed = 0;
  for (const StartedProgram& s : running) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (programEnded(s,
                     static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0))))
      continue;
    // Its group only while the program is still in it: a group whose
    // members all ended may be another's by now.
    if (s.group > 0 && ::getpgid(s.pid) == s.group) ::kill(-s.group, SIGKILL);
    pidfdKill(s.handle.get());
    programEnded(s, -1);
    ++killed;
  }
  return killed;
}

ProcessResult runProcess(const fs::path& program, const std::vector<std::string>& args,
                         std::optional<std::chrono::milliseconds> timeLimit,
                         const ProcessOptions& options, bool captureOutput) {
  ProcessResult r;
  Prepared p = prepare(program, args, options);
  if (p.program.empty()) {
    r.error = ENOENT;
    return r;
  }
  int rep[2], out[2] = {-1, -1};
  if (!makePipe(rep, r)) return r;
  if (captureOutput && !makePipe(out, r)) {
    ::close(rep[0]);
    ::close(rep[1]);
    return r;
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    r.error = errno;
    for (int fd : {rep[0], rep[1], out[0], out[1]})
      if (fd >= 0) ::close(fd);
    return r;
  }
  if (pid == 0) {
    // Its own process group, so that a timeout kills what it started too.
    ::setpgid(0, 0);
    execChild(p, rep[1], out[1]);
  }
  ::setpgid(pid, pid);  // also here: the kill below must not race the child
  ::close(rep[1]);
  if (out[1] >= 0) ::close(out[1]);
  r.started = true;
  r.pid = pid;
  readReports(rep[0], r);
  ::close(rep[0]);
  UniqueFd output(out[0]);

  auto deadline = timeLimit ? std::chrono::steady_clock::now() + *timeLimit
                            : std::chrono::steady_clock::time_point::max();
  std::string pending;
  bool outputOpen = static_cast<bool>(output);
  int status = 0;
  bool ended = false;
  while (!ended) {
    if (outputOpen) {
      pollfd pfd{output.get(), POLLIN, 0};
      if (::poll(&pfd, 1, 5) > 0) {
        char buf[4096];
        ssize_t n = ::read(output.get(), buf, sizeof buf);
        if (n > 0) {
          pending.append(buf, static_cast<std::size_t>(n));
          takeLines(pending, r.outputLines, false);
          // A program that keeps writing still meets its time limit.
          if (std::chrono::steady_clock::now() < deadline) continue;
        } else if (n == 0 || errno != EINTR) {
          outputOpen = false;
        }
      }
    }
    pid_t w = ::waitpid(pid, &status, timeLimit || outputOpen ? WNOHANG : 0);
    if (w == pid) {
      ended = true;
    } else if (w < 0 && errno != EINTR) {
      break;
    } else if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      r.timedOut = true;
      ended = true;
    } else if (!outputOpen) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (ended) setStatus(r, status);
  if (output) {
    // What the program wrote before it ended; a process it left behind may
    // hold the pipe open, so only what is there now is read.
    ::fcntl(output.get(), F_SETFL, O_NONBLOCK);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(output.get(), buf, sizeof buf)) > 0)
      pending.append(buf, static_cast<std::size_t>(n));
    takeLines(pending, r.outputLines, true);
  }
  if (!r.started) {
    r.pid = 0;
    r.exited = false;
    r.exitCode = 0;
  }
  return r;
}

std::vector<std::string> splitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::string current;
  bool inArg = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '"') {
      current += '"';
      inArg = true;
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
      inArg = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArg) args.push_back(std::move(current));
      current.clear();
      inArg = false;
    } else {
      current += c;
      inArg = true;
    }
  }
  if (inArg) args.push_back(std::move(current));
  return args;
}

}  // namespace teskal::os
