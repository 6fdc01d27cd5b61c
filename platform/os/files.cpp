/*
 * Opens, reads, writes and looks up files through POSIX calls, with refusals reported through an
 * error code or a problem value. The opening functions check the kind of file on the descriptor
 * they already hold, so the answer concerns the very file the caller gets. Whole-file writing
 * builds a temporary beside the target and gives it the final name only once its content is on
 * disk. Descriptors travel in UniqueFd, so an early return closes whatever was open.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

// Reads errno, so it must come right after the call that failed; another system call in between
// may change it.
std::error_code lastError() { return {errno, std::generic_category()}; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// O_NOFOLLOW refuses a link; a FIFO or device planted at the path (opened
// with O_NONBLOCK so that it cannot hang us) is refused here.
bool regularOrFail(const UniqueFd& fd, std::error_code& ec) {
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) {
    ec = lastError();
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  return true;
}

bool writeAll(int fd, std::string_view content) {
  while (!content.empty()) {
    // A write may take only part of the content. The loop drops what was taken and goes on with
    // the rest: of 10 bytes with 4 accepted, the next call offers 6.
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the callers that report it
      // through lastError.
      if (n == 0) errno = EIO;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  // Without this test a move onto itself would close the descriptor it is meant to keep.
  if (this != &other) {
    reset();
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() { reset(); }

void UniqueFd::reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

UniqueFd createNewFile(const fs::path& path, std::error_code& ec, mode_t mode) {
  // O_EXCL with O_CREAT makes the check for an existing name and the creation one step. The
  // process's umask may take bits away from the mode.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
  ec = fd ? std::error_code() : lastError();
  return fd;
}

UniqueFd openForWrite(const fs::path& path, bool truncate, std::error_code& ec, mode_t mode) {
  // With O_NONBLOCK a FIFO that has no reader makes the open fail at once instead of waiting for
  // one.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode));
  if (!fd) {
    ec = lastError();
    return fd;
  }
  if (!regularOrFail(fd, ec)) return UniqueFd();
  // Truncated only once we know it is a regular file of our own choosing.
  if (truncate && ftruncate(fd.get(), 0) != 0) {
    ec = lastError();
    return UniqueFd();
  }
  // The flag served only the open; the caller gets a descriptor in ordinary blocking mode.
  fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  ec.clear();
  return fd;
}

UniqueFd openForRead(const fs::path& path, std::error_code& ec) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (!fd) {
    ec = lastError();
    return fd;
  }
  if (!regularOrFail(fd, ec)) return UniqueFd();
  fcntl(fd.get(), F_SETFL, fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  ec.clear();
  return fd;
}

bool writeFile(const fs::path& path, std::string_view content, std::error_code& ec, mode_t mode,
               Existing existing) {
  struct stat st {};
  // Uses lstat so that a link is seen as itself and not as its target. When lstat fails, as for a
  // missing file, the write goes on and a missing folder shows up at mkostemp.
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      ec = std::make_error_code(std::errc::invalid_argument);
      return false;
    }
    if (existing == Existing::Keep) {
      ec = std::make_error_code(std::errc::file_exists);
      return false;
    }
  }
  fs::path folder = path.parent_path();
  // A bare "logo.png" has no parent path; its temporary becomes "./.logo.png.XXXXXX". It must lie
  // in the target's folder because neither rename nor link works across file systems.
  if (folder.empty()) folder = ".";
  // Hidden, so that lookups of the folder's ordinary names never meet it.
  std::string temp = (folder / ".").string();
  temp += path.filename().string();
  temp += ".XXXXXX";
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd) {
    ec = lastError();
    return false;
  }
  // The mode is set by fchmod, which the umask does not reduce. The fsync comes before the new
  // name is given, so that after a crash the name should not lead to content that never reached
  // the disk.
  bool ok = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), content) && ::fsync(fd.get()) == 0;
  if (ok) {
    if (existing == Existing::Keep) {
      // A hard link fails when the name is taken, where a rename would replace.
      ok = ::link(temp.c_str(), path.c_str()) == 0;
    } else {
      ok = ::rename(temp.c_str(), path.c_str()) == 0;
    }
  }
  // Taken before the unlink below, which could overwrite errno.
  if (!ok) ec = lastError();
  // Leaves nothing behind; after a rename the name is gone already.
  if (!ok || existing == Existing::Keep) ::unlink(temp.c_str());
  if (!ok) return false;
  // The new name itself is made durable with the folder.
  if (UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir)
    ::fsync(dir.get());
  ec.clear();
  return true;
}

SettingsFile openSettingsFile(const fs::path& path) {
  SettingsFile f;
  f.fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!f.fd) {
    f.error = lastError();
    // With O_NOFOLLOW, a link as the last part of the path makes open fail with ELOOP.
    f.problem = errno == ENOENT  ? SettingsFileProblem::Missing
                : errno == ELOOP ? SettingsFileProblem::Link
                                 : SettingsFileProblem::Unreadable;
    return f;
  }
  struct stat st {};
  if (::fstat(f.fd.get(), &st) != 0) {
    f.error = lastError();
    f.problem = SettingsFileProblem::Unreadable;
  } else if (!S_ISREG(st.st_mode)) {
    f.problem = SettingsFileProblem::NotRegular;
  } else if (st.st_uid != ::geteuid() && st.st_uid != 0) {
    f.problem = SettingsFileProblem::OtherOwner;
  } else if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    f.problem = SettingsFileProblem::OthersMayWrite;
  }
  if (f.problem != SettingsFileProblem::None) {
    // Closed on every refusal after the open, which keeps the rule that fd is valid only when the
    // problem is None.
    f.fd.reset();
    return f;
  }
  ::fcntl(f.fd.get(), F_SETFL, ::fcntl(f.fd.get(), F_GETFL) & ~O_NONBLOCK);
  return f;
}

bool readAll(const UniqueFd& fd, std::string& content, std::error_code& ec) {
  // Earlier content is discarded first. If a read fails part-way, the bytes read until then stay
  // in the string, so the result must be checked before using it.
  content.clear();
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ec = lastError();
      return false;
    }
    if (n == 0) break;
    content.append(buf, static_cast<std::size_t>(n));
  }
  ec.clear();
  return true;
}

std::string_view settingsFileReason(SettingsFileProblem problem) {
  switch (problem) {
    case SettingsFileProblem::None:
      break;
    case SettingsFileProblem::Missing:
      return "no existe";
    case SettingsFileProblem::Link:
      return "es un enlace simbólico";
    case SettingsFileProblem::NotRegular:
      return "no es un archivo común";
    case SettingsFileProblem::OtherOwner:
      return "pertenece a otro usuario";
    case SettingsFileProblem::OthersMayWrite:
      return "puede ser modificado por otros usuarios";
    case SettingsFileProblem::Unreadable:
      return "no se puede leer";
  }
  return {};
}

bool makeSafeFolder(const fs::path& path, std::error_code& ec, mode_t mode) {
  // Tries to create first and looks only if something is there, so no gap lies between a check and
  // the creation. The parent must exist already.
  if (::mkdir(path.c_str(), mode) == 0) {
    ec.clear();
    return true;
  }
  if (errno != EEXIST) {
    ec = lastError();
    return false;
  }
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    ec = lastError();
    return false;
  }
  if (!S_ISDIR(st.st_mode)) {
    ec = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  // Stricter than for settings files: a folder of root's is refused unless the process itself runs
  // as root.
  if (st.st_uid != ::geteuid() || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    ec = std::make_error_code(std::errc::permission_denied);
    return false;
  }
  ec.clear();
  return true;
}

std::optional<fs::path> findFileNoCase(const fs::path& folder, std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
  std::error_code ec;
  fs::path exact = folder / std::string(name);
  // The status is that of the entry itself, so a dangling link with the exact name counts as
  // found.
  if (fs::symlink_status(exact, ec).type() != fs::file_type::not_found && !ec) return exact;
  std::optional<fs::path> found;
  // A folder that cannot be listed sets ec and skips the loop, giving no result instead of an
  // exception.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    // The first in name order, so that the answer does not depend on the
    // order the folder lists its entries.
    if (equalNoCase(entry, name) && (!found || entry < found->filename().string()))
      found = it->path();
  }
  return found;
}

}  // namespace teskal::os
