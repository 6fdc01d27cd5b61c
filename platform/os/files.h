#pragma once
// Files and folders made and opened without following symbolic links: a link
// planted in place of a folder or file we write is refused, never followed.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace teskal::os {

// An open file descriptor, closed when the object goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd();
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }
  void reset();

 private:
  int fd_ = -1;
};

// Creates a file that must not exist yet (not even as a dangling link), for
// writing, with the given mode. Invalid fd and ec set on failure.
UniqueFd createNewFile(const std::filesystem::path& path, std::error_code& ec, mode_t mode = 0600);

// Opens a regular file for writing, creating it when missing, truncating it
// when asked; a link or anything but a regular file at the path is refused.
UniqueFd openForWrite(const std::filesystem::path& path, bool truncate, std::error_code& ec,
                      mode_t mode = 0600);

// Opens a regular file for reading; a link at the path is refused.
UniqueFd openForRead(const std::filesystem::path& path, std::error_code& ec);

// What to do when the file to write exists already.
enum class Existing { Replace, Keep };

// Writes the file whole or not at all: the content goes to a new temporary
// file in the same folder, created with the mode (so it is never open to
// others, not even for a moment), is flushed to disk and then renamed onto
// the path. Readers see the old file or the new one, never a part; on failure
// the old one is untouched and no temporary file is left. The written file
// has the mode whether it is new or replaces one. A link or anything but a
// regular file at the path is refused (ec: too_many_symbolic_link_levels,
// invalid_argument), never followed or replaced. With Existing::Keep a file
// already at the path is left as it is (ec: file_exists).
bool writeFile(const std::filesystem::path& path, std::string_view content, std::error_code& ec,
               mode_t mode = 0600, Existing existing = Existing::Replace);

// Why a settings or script file was not opened.
enum class SettingsFileProblem {
  None,
  Missing,         // nothing at the path
  Link,            // a symbolic link at the path
  NotRegular,      // a folder, FIFO, device...
  OtherOwner,      // belongs to another user (root excepted)
  OthersMayWrite,  // group or other users may write it
  Unreadable,      // the system refused to open it (`error` says why)
};

struct SettingsFile {
  UniqueFd fd;  // open for reading when the problem is None
  SettingsFileProblem problem = SettingsFileProblem::None;
  std::error_code error;
  explicit operator bool() const { return problem == SettingsFileProblem::None; }
};

// Opens a settings or script file for reading. Such a file decides which
// server gets the user's password, which SQL runs, which program starts, so
// only a file its owner alone may change is taken. A link at the path is
// refused by the open itself (O_NOFOLLOW); kind, owner and mode are then
// checked on the open descriptor, so the file checked is the file read (a
// check by path beforehand could be answered by one file and the read by
// another swapped in between).
SettingsFile openSettingsFile(const std::filesystem::path& path);

// Reads what is left of an open file to its end.
bool readAll(const UniqueFd& fd, std::string& content, std::error_code& ec);

// The reason of a refusal, for the callers' Spanish messages ("El archivo X "
// + reason): "es un enlace simbólico", "no es un archivo común", "pertenece
// a otro usuario", "puede ser modificado por otros usuarios", "no existe",
// "no se puede leer".
std::string_view settingsFileReason(SettingsFileProblem problem);

// Makes a folder with the mode when missing. An existing one is accepted only
// when it is a real folder (not a link), owned by this user and writable by
// no one else; otherwise ec is set and false returned.
bool makeSafeFolder(const std::filesystem::path& path, std::error_code& ec, mode_t mode = 0700);

// The entry of the folder whose name equals the name ignoring ASCII case, for
// files that writer and reader spell differently; the exact spelling wins.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

}  // namespace teskal::os
