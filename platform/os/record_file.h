#pragma once
// Files of fixed-length records, keyed (indexed by a key field) or relative
// (by record number), answering with the two-character file statuses the
// forms test:
//   "00" done              "10" end of file        "22" duplicate key
//   "23" record not found  "24" record number 0    "30" input/output error
//   "35" file not found
//   "37" refused (no permission, or a link at the path)
//   "39" the file's record layout differs from the one asked for
//   "41" already open      "42" not open           "44" record too long
//   "47" read, "48" write, "49" rewrite/delete not allowed in the open mode
//   "93" the file stayed locked by another user longer than the wait limit
//
// An open file is locked (flock): shared for Input, exclusive otherwise, until
// close. A caller can therefore hold a read-modify-write across processes:
//   RelativeFile ctrl(path, 8);
//   ctrl.open(OpenMode::InputOutputCreate);   // exclusive from here...
//   ctrl.read(1, rec) == "23" -> write(1, "$0000001") ... rewrite(1, next);
//   ctrl.close();                             // ...to here
//
// Records are bytes; fixed-layout records of characters go through
// record_codec.h. Shorter records are blank-filled to the record length.
//
// On disk a relative file is its records back to back, record n at byte
// (n-1)*length, nothing else (CTRLTEMP.TMP holds exactly "$0000001"); a
// record of only NUL bytes is an empty slot. A keyed file is a 32-byte header
// ("TESKALKF", record length, key offset, key length, 8 digits each) followed
// by slots of one flag byte (' ' live, '*' deleted) and the record; the index
// is built in memory when the file is opened.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/os/files.h"

namespace teskal::os {

class FileStatus {
 public:
  constexpr FileStatus(const char (&code)[3]) : a_(code[0]), b_(code[1]) {}
  std::string code() const { return std::string{a_, b_}; }
  bool ok() const { return a_ == '0'; }
  friend bool operator==(FileStatus x, FileStatus y) { return x.a_ == y.a_ && x.b_ == y.b_; }
  friend bool operator==(FileStatus x, const char (&code)[3]) {
    return x.a_ == code[0] && x.b_ == code[1];
  }
  friend bool operator==(FileStatus x, std::string_view code) {
    return code.size() == 2 && x.a_ == code[0] && x.b_ == code[1];
  }
  friend std::ostream& operator<<(std::ostream& out, FileStatus s);

 private:
  char a_, b_;
};

// The status of an open the system refused ("35", "37" or "30").
FileStatus statusOf(const std::error_code& ec);

enum class OpenMode {
  Input,              // read only; "35" when missing
  Output,             // created or emptied
  InputOutput,        // read and change; "35" when missing
  InputOutputCreate,  // read and change; created empty when missing, under the lock
};

// How long an open waits for another holder's lock before "93".
inline constexpr std::chrono::milliseconds kLockWaitLimit{10000};

namespace detail {
// The open file and its lock, common to both organisations.
class LockedFile {
 public:
  FileStatus open(const std::filesystem::path& path, OpenMode mode);
  FileStatus open(UniqueFd fd, OpenMode mode);
  void close() { fd_.reset(); }
  bool isOpen() const { return static_cast<bool>(fd_); }
  int fd() const { return fd_.get(); }
  OpenMode mode() const { return mode_; }
  bool canRead() const { return mode_ != OpenMode::Output; }
  bool canChange() const {
    return mode_ == OpenMode::InputOutput || mode_ == OpenMode::InputOutputCreate;
  }
  bool canWrite() const { return mode_ != OpenMode::Input; }

 private:
  UniqueFd fd_;
  OpenMode mode_ = OpenMode::Input;
};
}  // namespace detail

class RelativeFile {
 public:
  RelativeFile(std::filesystem::path path, std::size_t recordLength);
  ~RelativeFile() { close(); }

  FileStatus open(OpenMode mode);
  FileStatus close();
  // Record number n, counted from 1.
  FileStatus read(std::size_t n, std::string& record);
  // The next record after the last one read (from the first after open).
  FileStatus readNext(std::string& record);
  FileStatus write(std::size_t n, std::string_view record);    // "22" when taken
  FileStatus rewrite(std::size_t n, std::string_view record);  // "23" when empty
  FileStatus remove(std::size_t n);                            // "23" when empty

  const std::filesystem::path& path() const { return path_; }

 private:
  FileStatus readSlot(std::size_t n, std::string& record, bool& present);
  FileStatus writeSlot(std::size_t n, std::string_view record);

  std::filesystem::path path_;
  std::size_t length_;
  detail::LockedFile file_;
  std::size_t next_ = 1;
};

// A keyed file's record length and key: the one definition that the
// program writing a kind of file and those reading it all open it with, so
// that a writer and a reader never disagree on where the key is.
struct KeyedLayout {
  std::size_t recordLength;
  std::size_t keyOffset;
  std::size_t keyLength;
};

class KeyedFile {
 public:
  // The key is bytes [keyOffset, keyOffset + keyLength) of each record;
  // records are read in ascending byte order of their keys.
  KeyedFile(std::filesystem::path path, std::size_t recordLength, std::size_t keyOffset,
            std::size_t keyLength);
  KeyedFile(std::filesystem::path path, const KeyedLayout& layout)
      : KeyedFile(std::move(path), layout.recordLength, layout.keyOffset, layout.keyLength) {}
  ~KeyedFile() { close(); }

  FileStatus open(OpenMode mode);
  // Opens on a descriptor the caller opened (and checked) itself, in a mode
  // the descriptor allows; the path only names the file.
  FileStatus open(UniqueFd fd, OpenMode mode);
  FileStatus close();
  // The bytes of this file holding exactly these records, in this order, for
  // a caller that writes the file whole (os::writeFile): "22" when two keys
  // are equal, "44" when a record is too long.
  FileStatus image(const std::vector<std::string>& records, std::string& bytes) const;
  // The record whose key equals the key field of `key` (a record or just
  // the key's bytes); the next readNext() reads the one after it.
  FileStatus read(std::string_view key, std::string& record);
  // Positions before the first record whose key is >= the key ("23" when none).
  FileStatus start(std::string_view key);
  FileStatus readNext(std::string& record);
  FileStatus write(std::string_view record);    // "22" when the key exists
  FileStatus rewrite(std::string_view record);  // "23" when it does not
  FileStatus remove(std::string_view key);      // "23" when it does not

  const std::filesystem::path& path() const { return path_; }

 private:
  FileStatus opened(FileStatus st, OpenMode mode);
  std::string header() const;
  std::string keyOf(std::string_view recordOrKey) const;
  FileStatus loadIndex();
  FileStatus writeHeader();
  FileStatus putSlot(off_t offset, char flag, std::string_view record);
  FileStatus padded(std::string_view in, std::string& out) const;

  std::filesystem::path path_;
  std::size_t length_, keyOffset_, keyLength_;
  detail::LockedFile file_;
  std::map<std::string, off_t> index_;  // key -> offset of its slot
  off_t end_ = 0;
  std::string position_;  // readNext reads the first key > position_
  bool positioned_ = false;
  bool startInclusive_ = false;
};

}  // namespace teskal::os
