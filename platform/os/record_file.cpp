/*
 * Keeps fixed-length records in a locked file and answers each operation with a two-character
 * status. An open first goes through LockedFile, which takes the flock before a byte is read or
 * emptied; the relative or keyed class then checks the size or header against its own layout and
 * closes the file if they disagree. Relative records are found by arithmetic on the record number,
 * keyed ones through an in-memory map from key to slot offset, changed only after the matching
 * write succeeded. Reads and writes pass explicit offsets, so the descriptor's own position plays
 * no part.
 */
#include "platform/os/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <set>
#include <stdexcept>
#include <thread>

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "TESKALKF";
constexpr std::size_t kHeader = 32;
constexpr char kLive = ' ';
constexpr char kDeleted = '*';

FileStatus statusOfErrno(int err) {
  switch (err) {
    case ENOENT:
      return "35";
    case EACCES:
    case EPERM:
    case ELOOP:  // a link planted at the path
      return "37";
    default:
      return "30";
  }
}

// Loops because pread may return fewer bytes than asked. End of file (r == 0) counts as failure,
// so a range running past the end gives false, though buf may by then hold its first part.
bool preadAll(int fd, char* buf, std::size_t n, off_t at) {
  while (n > 0) {
    ssize_t r = ::pread(fd, buf, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    buf += r;
    n -= static_cast<std::size_t>(r);
    at += r;
  }
  return true;
}

// On false, part of the range may already be on disk. KeyedFile::write moves end_ only after
// success, so the next write covers such a partial slot.
bool pwriteAll(int fd, const char* buf, std::size_t n, off_t at) {
  while (n > 0) {
    ssize_t w = ::pwrite(fd, buf, n, at);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    buf += w;
    n -= static_cast<std::size_t>(w);
    at += w;
  }
  return true;
}

off_t fileSize(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

// Zero-filled to 8 characters: 20 becomes "00000020". The min keeps the unsigned subtraction from
// wrapping when the number is longer.
std::string digits8(std::size_t v) {
  std::string s = std::to_string(v);
  return std::string(8 - std::min<std::size_t>(8, s.size()), '0') + s;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, FileStatus s) { return out << s.code(); }

FileStatus statusOf(const std::error_code& ec) { return statusOfErrno(ec.value()); }

namespace detail {

FileStatus LockedFile::open(const fs::path& path, OpenMode mode) {
  if (fd_) return "41";
  // O_NOFOLLOW fails with ELOOP when the last component is a symbolic link; links among the
  // folders are still followed. O_NONBLOCK keeps the open of a FIFO from waiting for a writer
  // before the overload below can refuse it as not regular.
  int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  switch (mode) {
    case OpenMode::Input:
      flags |= O_RDONLY;
      break;
    case OpenMode::InputOutput:
      flags |= O_RDWR;
      break;
    case OpenMode::Output:
    case OpenMode::InputOutputCreate:
      flags |= O_RDWR | O_CREAT;  // never O_TRUNC: emptied only once locked
      break;
  }
  UniqueFd fd(::open(path.c_str(), flags, 0600));
  if (!fd) return statusOfErrno(errno);
  return open(std::move(fd), mode);
}

FileStatus LockedFile::open(UniqueFd fd, OpenMode mode) {
  if (fd_) return "41";
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return "37";
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

  // Readers share the lock; each mode that may change the file needs it alone.
  int lock = mode == OpenMode::Input ? LOCK_SH : LOCK_EX;
  auto deadline = std::chrono::steady_clock::now() + kLockWaitLimit;
  while (::flock(fd.get(), lock | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return "30";
    // Polled rather than blocking, so that a holder that never lets go (even
    // this process, through another open of the same file) cannot hang us.
    if (std::chrono::steady_clock::now() >= deadline) return "93";
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (mode == OpenMode::Output && ::ftruncate(fd.get(), 0) != 0) return "30";
  // Set last, so that after a failure above isOpen() stays false and another open can be tried.
  fd_ = std::move(fd);
  mode_ = mode;
  return "00";
}

}  // namespace detail

// ---------------------------------------------------------------- relative

RelativeFile::RelativeFile(fs::path path, std::size_t recordLength)
    : path_(std::move(path)), length_(recordLength) {}

FileStatus RelativeFile::open(OpenMode mode) {
  FileStatus st = file_.open(path_, mode);
  if (!st.ok()) return st;
  // An empty file passes; 7 bytes with a record length of 8 leave a remainder and give "39".
  if (fileSize(file_.fd()) % static_cast<off_t>(length_) != 0) {
    file_.close();
    return "39";
  }
  next_ = 1;
  return st;
}

FileStatus RelativeFile::close() {
  if (!file_.isOpen()) return "42";
  file_.close();
  return "00";
}

// Needs n >= 1, since n - 1 is unsigned. A slot past the end is "00" with present false, which
// read turns into "23" and write takes as free. record is left alone unless the slot holds
// something.
FileStatus RelativeFile::readSlot(std::size_t n, std::string& record, bool& present) {
  present = false;
  off_t at = static_cast<off_t>((n - 1) * length_);
  if (at + static_cast<off_t>(length_) > fileSize(file_.fd())) return "00";
  std::string buf(length_, '\0');
  if (!preadAll(file_.fd(), buf.data(), length_, at)) return "30";
  present = buf.find_first_not_of('\0') != std::string::npos;
  if (present) record = std::move(buf);
  return "00";
}

// Does not look at what the slot held; callers do that first. Writing record 3 of length 8 into an
// 8-byte file fills bytes 16 to 23, and the gap at 8 to 15 reads as NULs, which is an empty slot
// 2.
FileStatus RelativeFile::writeSlot(std::size_t n, std::string_view record) {
  if (record.size() > length_) return "44";
  std::string buf(record);
  buf.resize(length_, ' ');
  if (!pwriteAll(file_.fd(), buf.data(), length_, static_cast<off_t>((n - 1) * length_)))
    return "30";
  return "00";
}

FileStatus RelativeFile::read(std::size_t n, std::string& record) {
  if (!file_.isOpen() || !file_.canRead()) return "47";
  if (n == 0) return "23";
  bool present;
  FileStatus st = readSlot(n, record, present);
  if (!st.ok()) return st;
  if (!present) return "23";
  next_ = n + 1;
  return "00";
}

// Skips empty slots and takes the size afresh on each call. At the end next_ stays at count + 1,
// so a record appended later is still found by another call.
FileStatus RelativeFile::readNext(std::string& record) {
  if (!file_.isOpen() || !file_.canRead()) return "47";
  std::size_t count = static_cast<std::size_t>(fileSize(file_.fd())) / length_;
  for (; next_ <= count; ++next_) {
    bool present;
    FileStatus st = readSlot(next_, record, present);
    if (!st.ok()) return st;
    if (present) {
      ++next_;
      return "00";
    }
  }
  return "10";
}

FileStatus RelativeFile::write(std::size_t n, std::string_view record) {
  if (!file_.isOpen() || !file_.canWrite()) return "48";
  if (n == 0) return "24";
  // This look at the old slot needs a readable descriptor even in Output mode, which is why
  // LockedFile opens that mode with O_RDWR.
  std::string old;
  bool present;
  FileStatus st = readSlot(n, old, present);
  if (!st.ok()) return st;
  if (present) return "22";
  return writeSlot(n, record);
}

FileStatus RelativeFile::rewrite(std::size_t n, std::string_view record) {
  if (!file_.isOpen() || !file_.canChange()) return "49";
  std::string old;
  bool present = false;
  if (n > 0) {
    FileStatus st = readSlot(n, old, present);
    if (!st.ok()) return st;
  }
  if (!present) return "23";
  return writeSlot(n, record);
}

FileStatus RelativeFile::remove(std::size_t n) {
  if (!file_.isOpen() || !file_.canChange()) return "49";
  std::string old;
  bool present = false;
  if (n > 0) {
    FileStatus st = readSlot(n, old, present);
    if (!st.ok()) return st;
  }
  if (!present) return "23";
  // The slot is blanked in place and the file keeps its size, so the records after it keep their
  // numbers.
  std::string empty(length_, '\0');
  return pwriteAll(file_.fd(), empty.data(), length_, static_cast<off_t>((n - 1) * length_))
             ? FileStatus("00")
             : FileStatus("30");
}

// ------------------------------------------------------------------- keyed

KeyedFile::KeyedFile(fs::path path, std::size_t recordLength, std::size_t keyOffset,
                     std::size_t keyLength)
    : path_(std::move(path)), length_(recordLength), keyOffset_(keyOffset), keyLength_(keyLength) {
  if (keyLength_ == 0 || keyOffset_ + keyLength_ > length_)
    throw std::invalid_argument("clave fuera del registro");
}

// Tells a record from a bare key by size alone. With length 20 and a 7-byte key at offset 2, a
// 20-byte argument yields its bytes 2 to 8; other sizes are taken as the key itself, cut or
// blank-filled to 7. If key and record are equally long, the offset can only be 0 and both
// readings agree.
std::string KeyedFile::keyOf(std::string_view recordOrKey) const {
  if (recordOrKey.size() == length_ && length_ != keyLength_)
    return std::string(recordOrKey.substr(keyOffset_, keyLength_));
  std::string key(recordOrKey.substr(0, keyLength_));
  key.resize(keyLength_, ' ');
  return key;
}

FileStatus KeyedFile::padded(std::string_view in, std::string& out) const {
  if (in.size() > length_) return "44";
  out.assign(in);
  out.resize(length_, ' ');
  return "00";
}

std::string KeyedFile::header() const {
  return std::string(kMagic) + digits8(length_) + digits8(keyOffset_) + digits8(keyLength_);
}

// Keys are compared after blank-filling, as they would be stored. On "22" or "44", bytes still
// holds the header and the records before the refused one.
FileStatus KeyedFile::image(const std::vector<std::string>& records, std::string& bytes) const {
  bytes = header();
  std::set<std::string> keys;
  for (const auto& record : records) {
    std::string rec;
    if (FileStatus st = padded(record, rec); !st.ok()) return st;
    if (!keys.insert(rec.substr(keyOffset_, keyLength_)).second) return "22";
    bytes += kLive;
    bytes += rec;
  }
  return "00";
}

FileStatus KeyedFile::writeHeader() {
  std::string header = this->header();
  if (!pwriteAll(file_.fd(), header.data(), header.size(), 0)) return "30";
  end_ = static_cast<off_t>(kHeader);
  return "00";
}

FileStatus KeyedFile::loadIndex() {
  index_.clear();
  off_t size = fileSize(file_.fd());
  if (size < 0) return "30";
  // A file just created gets its header here, under the lock. In Input mode nothing can be
  // written, so an empty file simply reads as one without records.
  if (size == 0) return file_.canWrite() ? writeHeader() : (end_ = 0, FileStatus("00"));
  std::string header(kHeader, '\0');
  if (size < static_cast<off_t>(kHeader) || !preadAll(file_.fd(), header.data(), kHeader, 0))
    return "39";
  if (header != this->header()) return "39";
  std::size_t slot = length_ + 1;
  // The division drops an incomplete last slot. With 20-byte records a slot is 21 bytes: a
  // 100-byte file has 68 after the header, so 3 slots, and end_ becomes 95.
  std::size_t slots = static_cast<std::size_t>(size - static_cast<off_t>(kHeader)) / slot;
  std::string data(slots * slot, '\0');
  if (slots > 0 && !preadAll(file_.fd(), data.data(), data.size(), kHeader)) return "30";
  for (std::size_t i = 0; i < slots; ++i) {
    const char* s = data.data() + i * slot;
    if (s[0] != kLive) continue;
    // Offsets point at the flag byte, not the record. If two live slots had the same key, the
    // later one would win.
    index_[std::string(s + 1 + keyOffset_, keyLength_)] = static_cast<off_t>(kHeader + i * slot);
  }
  // A slot cut short by a crash is overwritten by the next write.
  end_ = static_cast<off_t>(kHeader + slots * slot);
  return "00";
}

FileStatus KeyedFile::open(OpenMode mode) { return opened(file_.open(path_, mode), mode); }

FileStatus KeyedFile::open(UniqueFd fd, OpenMode mode) {
  return opened(file_.open(std::move(fd), mode), mode);
}

// Shared ending of both opens. Output has just truncated the file, so it needs only a header;
// other modes must load the index. Closing on failure releases the file, so the object can be
// opened again.
FileStatus KeyedFile::opened(FileStatus st, OpenMode mode) {
  if (!st.ok()) return st;
  st = mode == OpenMode::Output ? writeHeader() : loadIndex();
  if (!st.ok()) {
    index_.clear();
    file_.close();
    return st;
  }
  positioned_ = false;
  return "00";
}

FileStatus KeyedFile::close() {
  if (!file_.isOpen()) return "42";
  file_.close();
  index_.clear();
  return "00";
}

FileStatus KeyedFile::read(std::string_view key, std::string& record) {
  if (!file_.isOpen() || !file_.canRead()) return "47";
  auto it = index_.find(keyOf(key));
  if (it == index_.end()) return "23";
  std::string buf(length_, '\0');
  if (!preadAll(file_.fd(), buf.data(), length_, it->second + 1)) return "30";
  record = std::move(buf);
  // The place is kept as a key rather than an iterator, so removing the current record does not
  // disturb a later readNext().
  position_ = it->first;
  positioned_ = true;
  startInclusive_ = false;
  return "00";
}

FileStatus KeyedFile::start(std::string_view key) {
  if (!file_.isOpen() || !file_.canRead()) return "47";
  std::string k = keyOf(key);
  if (index_.lower_bound(k) == index_.end()) return "23";
  // The key itself need not exist: readNext() then uses lower_bound, which takes an equal key or
  // the next greater one. On "23" the earlier position is kept.
  position_ = k;
  positioned_ = true;
  startInclusive_ = true;
  return "00";
}

FileStatus KeyedFile::readNext(std::string& record) {
  if (!file_.isOpen() || !file_.canRead()) return "47";
  auto it = !positioned_      ? index_.begin()
            : startInclusive_ ? index_.lower_bound(position_)
                              : index_.upper_bound(position_);
  if (it == index_.end()) return "10";
  std::string buf(length_, '\0');
  if (!preadAll(file_.fd(), buf.data(), length_, it->second + 1)) return "30";
  record = std::move(buf);
  position_ = it->first;
  positioned_ = true;
  startInclusive_ = false;
  return "00";
}

FileStatus KeyedFile::putSlot(off_t offset, char flag, std::string_view record) {
  std::string slot(1, flag);
  slot += record;
  return pwriteAll(file_.fd(), slot.data(), slot.size(), offset) ? FileStatus("00")
                                                                 : FileStatus("30");
}

FileStatus KeyedFile::write(std::string_view record) {
  if (!file_.isOpen() || !file_.canWrite()) return "48";
  std::string rec;
  if (FileStatus st = padded(record, rec); !st.ok()) return st;
  std::string key = rec.substr(keyOffset_, keyLength_);
  if (index_.count(key)) return "22";
  // Appends at end_; deleted slots are not reused. The index and end_ follow only once the slot is
  // written.
  FileStatus st = putSlot(end_, kLive, rec);
  if (!st.ok()) return st;
  index_[key] = end_;
  end_ += static_cast<off_t>(length_ + 1);
  return "00";
}

FileStatus KeyedFile::rewrite(std::string_view record) {
  if (!file_.isOpen() || !file_.canChange()) return "49";
  std::string rec;
  if (FileStatus st = padded(record, rec); !st.ok()) return st;
  auto it = index_.find(rec.substr(keyOffset_, keyLength_));
  if (it == index_.end()) return "23";
  // Overwrites the same slot. The key is unchanged by definition, so the index needs no update.
  return putSlot(it->second, kLive, rec);
}

FileStatus KeyedFile::remove(std::string_view key) {
  if (!file_.isOpen() || !file_.canChange()) return "49";
  auto it = index_.find(keyOf(key));
  if (it == index_.end()) return "23";
  char flag = kDeleted;
  // Only the flag byte changes; the record's bytes stay in the file, and loadIndex skips the slot
  // on the next open.
  if (!pwriteAll(file_.fd(), &flag, 1, it->second)) return "30";
  index_.erase(it);
  return "00";
}

}  // namespace teskal::os
