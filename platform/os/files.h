#pragma once
// Files and folders made and opened without following symbolic links: a link
// planted in place of a folder or file we write is refused, never followed.
#include <sys/types.h>

#include <filesystem>
#include <optional>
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

// Replaces the file's content (creating it when missing), never through a link.
bool writeFile(const std::filesystem::path& path, std::string_view content, std::error_code& ec,
               mode_t mode = 0600);

// Makes a folder with the mode when missing. An existing one is accepted only
// when it is a real folder (not a link), owned by this user and writable by
// no one else; otherwise ec is set and false returned.
bool makeSafeFolder(const std::filesystem::path& path, std::error_code& ec, mode_t mode = 0700);

// The entry of the folder whose name equals the name ignoring ASCII case, for
// files that writer and reader spell differently; the exact spelling wins.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                    std::string_view name);

}  // namespace teskal::os
