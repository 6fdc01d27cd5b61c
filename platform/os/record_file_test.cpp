/*
 * Runs both file organisations on real files in a temporary folder, checking returned statuses
 * and, in places, the exact bytes on disk. The single-process tests reopen the same object in
 * different modes, so later steps rely on the records earlier ones left. The last two tests fork:
 * one has several processes draw numbers from a shared counter, the other uses pipes to show that
 * a reader waits while another process holds the file exclusively.
 */
#include "platform/os/record_file.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <thread>

#include "platform/os/os_test_support.h"

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

// Read in binary, so NULs and blanks compare exactly; a file that cannot be opened gives an empty
// string.
std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RelativeFile, StatusesOfTheControlFile) {
  testing::TempDir dir;
  RelativeFile f(dir / "CTRLTEMP.TMP", 8);
  std::string rec;
  EXPECT_EQ(f.open(OpenMode::Input), "35");
  EXPECT_EQ(f.open(OpenMode::InputOutput), "35");
  EXPECT_EQ(f.close(), "42");

  ASSERT_EQ(f.open(OpenMode::Output), "00");
  EXPECT_EQ(f.open(OpenMode::Output), "41");
  // Output mode allows writing new records but neither reading nor rewriting them.
  EXPECT_EQ(f.read(1, rec), "47");
  EXPECT_EQ(f.rewrite(1, "$0000009"), "49");
  EXPECT_EQ(f.write(1, "$0000001"), "00");
  EXPECT_EQ(f.write(1, "$0000005"), "22");
  // Nine bytes for a length of 8 are refused before anything is written, so the file below still
  // ends after record 1.
  EXPECT_EQ(f.write(2, "$00000012"), "44");
  EXPECT_EQ(f.close(), "00");
  // Only the record: no header, separator or line end.
  EXPECT_EQ(bytesOf(dir / "CTRLTEMP.TMP"), "$0000001");

  ASSERT_EQ(f.open(OpenMode::InputOutput), "00");
  EXPECT_EQ(f.read(1, rec), "00");
  EXPECT_EQ(rec, "$0000001");
  EXPECT_EQ(f.read(2, rec), "23");
  EXPECT_EQ(f.read(0, rec), "23");
  EXPECT_EQ(f.rewrite(2, "$0000002"), "23");
  EXPECT_EQ(f.rewrite(1, "$0000002"), "00");
  EXPECT_EQ(f.write(3, "X"), "00");  // blank-filled; record 2 stays empty
  EXPECT_EQ(f.close(), "00");
  EXPECT_EQ(bytesOf(dir / "CTRLTEMP.TMP"),
            std::string("$0000002") + std::string(8, '\0') + "X       ");

  ASSERT_EQ(f.open(OpenMode::Input), "00");
  EXPECT_EQ(f.write(4, "x"), "48");
  EXPECT_EQ(f.readNext(rec), "00");
  EXPECT_EQ(rec, "$0000002");
  // Slot 2 holds only NULs and is passed over, so the second call gives record 3.
  EXPECT_EQ(f.readNext(rec), "00");
  EXPECT_EQ(rec, "X       ");
  EXPECT_EQ(f.readNext(rec), "10");
  f.close();

  ASSERT_EQ(f.open(OpenMode::InputOutput), "00");
  EXPECT_EQ(f.remove(3), "00");
  EXPECT_EQ(f.read(3, rec), "23");
  f.close();
}

TEST(RelativeFile, RefusesLinksAndOtherLayouts) {
  testing::TempDir dir;
  { std::ofstream(dir / "victima") << "$0000001"; }
  fs::create_symlink(dir / "victima", dir / "CTRLTEMP.TMP");
  RelativeFile f(dir / "CTRLTEMP.TMP", 8);
  EXPECT_EQ(f.open(OpenMode::InputOutputCreate), "37");
  EXPECT_EQ(f.open(OpenMode::Output), "37");
  // Even Output left the link's target whole: the open itself fails, so the truncation is not
  // reached.
  EXPECT_EQ(bytesOf(dir / "victima"), "$0000001");

  { std::ofstream(dir / "corto") << "$00001"; }
  // Seven bytes are no whole number of 8-byte records.
  RelativeFile g(dir / "corto", 8);
  EXPECT_EQ(g.open(OpenMode::Input), "39");
}

TEST(KeyedFile, StatusesAndKeyOrder) {
  testing::TempDir dir;
  // 20-byte records keyed by bytes 3..9 (7 bytes).
  KeyedFile f(dir / "dblink.teskal", 20, 2, 7);
  std::string rec;
  EXPECT_EQ(f.open(OpenMode::Input), "35");
  ASSERT_EQ(f.open(OpenMode::Output), "00");
  // Written in key order 3, 1, 2, so that the reading order below can only come from the index and
  // not from the order in the file.
  EXPECT_EQ(f.write("A-0000003tercero"), "00");
  EXPECT_EQ(f.write("B-0000001primero"), "00");
  EXPECT_EQ(f.write("C-0000002segundo"), "00");
  // Differs from record B everywhere but in the key field, which alone decides a duplicate.
  EXPECT_EQ(f.write("D-0000001otra vez"), "22");
  EXPECT_EQ(f.write("E-0000004 este registro es largo"), "44");
  EXPECT_EQ(f.read("0000001", rec), "47");
  EXPECT_EQ(f.close(), "00");

  ASSERT_EQ(f.open(OpenMode::Input), "00");
  std::vector<std::string> order;
  while (f.readNext(rec) == "00") order.push_back(rec);
  EXPECT_EQ(order, (std::vector<std::string>{"B-0000001primero    ", "C-0000002segundo    ",
                                             "A-0000003tercero    "}));
  EXPECT_EQ(f.readNext(rec), "10");
  // A read by key works after end of file and moves the position, so the next readNext() goes on
  // from there.
  EXPECT_EQ(f.read("0000002", rec), "00");
  EXPECT_EQ(rec, "C-0000002segundo    ");
  EXPECT_EQ(f.readNext(rec), "00");  // the one after the record read
  EXPECT_EQ(rec, "A-0000003tercero    ");
  EXPECT_EQ(f.read("0000009", rec), "23");
  EXPECT_EQ(f.start("0000002"), "00");
  EXPECT_EQ(f.readNext(rec), "00");
  EXPECT_EQ(rec.substr(2, 7), "0000002");
  // The greatest key is "0000003", so no record lies at or after this one.
  EXPECT_EQ(f.start("0000004"), "23");
  EXPECT_EQ(f.rewrite("X-0000001cambio"), "49");
  EXPECT_EQ(f.remove("0000001"), "49");
  f.close();

  ASSERT_EQ(f.open(OpenMode::InputOutput), "00");
  // The record is found by bytes 2 to 8 alone; the new first letter and text replace the old ones
  // in the same slot.
  EXPECT_EQ(f.rewrite("X-0000001cambio"), "00");
  EXPECT_EQ(f.rewrite("X-0000008nuevo"), "23");
  EXPECT_EQ(f.remove("0000002"), "00");
  EXPECT_EQ(f.remove("0000002"), "23");
  // A removed key may be written again. The new slot goes at the end of the file, yet the record
  // is read second, in its key's place.
  EXPECT_EQ(f.write("Y-0000002de nuevo"), "00");
  f.close();

  ASSERT_EQ(f.open(OpenMode::Input), "00");
  order.clear();
  while (f.readNext(rec) == "00") order.push_back(rec);
  EXPECT_EQ(order, (std::vector<std::string>{"X-0000001cambio     ", "Y-0000002de nuevo   ",
                                             "A-0000003tercero    "}));
  f.close();

  // Output empties the file; a file of another layout is refused.
  ASSERT_EQ(f.open(OpenMode::Output), "00");
  f.close();
  ASSERT_EQ(f.open(OpenMode::Input), "00");
  EXPECT_EQ(f.readNext(rec), "10");
  f.close();
  // One byte longer with the same key field: the header's record length alone is enough to refuse
  // the file.
  KeyedFile other(dir / "dblink.teskal", 21, 2, 7);
  EXPECT_EQ(other.open(OpenMode::Input), "39");
}

TEST(KeyedFile, CreatedWhenMissingOnlyWhenAsked) {
  testing::TempDir dir;
  KeyedFile f(dir / "TEMPLEGALIZA", 218, 0, 11);
  EXPECT_EQ(f.open(OpenMode::InputOutput), "35");
  EXPECT_FALSE(fs::exists(dir / "TEMPLEGALIZA"));
  ASSERT_EQ(f.open(OpenMode::InputOutputCreate), "00");
  std::string rec;
  EXPECT_EQ(f.read("00000000001", rec), "23");
  // Eleven bytes fill just the key at offset 0; the other 207 are blanks.
  EXPECT_EQ(f.write("00000000001"), "00");
  f.close();
  ASSERT_EQ(f.open(OpenMode::Input), "00");
  EXPECT_EQ(f.read("00000000001", rec), "00");
  EXPECT_EQ(rec.size(), 218u);
}

TEST(KeyedFile, ImageWrittenWholeReadsBackOnACheckedDescriptor) {
  testing::TempDir dir;
  KeyedFile f(dir / "dblink.teskal", 20, 2, 7);
  std::string bytes;
  EXPECT_EQ(f.image({"A-0000001uno", "B-0000001dos"}, bytes), "22");
  EXPECT_EQ(f.image({"A-0000001 este registro es largo"}, bytes), "44");
  ASSERT_EQ(f.image({"A-0000002segundo", "B-0000001primero"}, bytes), "00");
  std::error_code ec;
  ASSERT_TRUE(writeFile(f.path(), bytes, ec));

  // The same bytes as a file written record by record.
  KeyedFile g(dir / "otro", 20, 2, 7);
  ASSERT_EQ(g.open(OpenMode::Output), "00");
  g.write("A-0000002segundo");
  g.write("B-0000001primero");
  g.close();
  // Both ways keep the given order on disk, A before B; sorting by key happens only when the index
  // is built.
  EXPECT_EQ(bytesOf(dir / "otro"), bytes);

  SettingsFile checked = openSettingsFile(f.path());
  ASSERT_TRUE(checked);
  ASSERT_EQ(f.open(std::move(checked.fd), OpenMode::Input), "00");
  std::string rec;
  EXPECT_EQ(f.readNext(rec), "00");
  EXPECT_EQ(rec, "B-0000001primero    ");
  EXPECT_EQ(f.write("C-0000003x"), "48");
  f.close();

  EXPECT_EQ(statusOf(std::make_error_code(std::errc::no_such_file_or_directory)), "35");
  EXPECT_EQ(statusOf(std::make_error_code(std::errc::too_many_symbolic_link_levels)), "37");
  EXPECT_EQ(statusOf(std::make_error_code(std::errc::io_error)), "30");
}

// One TRAETEMP-style step: take the number under the lock, leave the next.
long takeNumber(const fs::path& path) {
  RelativeFile ctrl(path, 8);
  // The lock taken here lasts until close(), so no other process can read the same number between
  // the read and the rewrite. On the early returns below the destructor closes the file.
  if (!ctrl.open(OpenMode::InputOutputCreate).ok()) return -1;
  std::string rec;
  long n = 1;
  // The first caller finds no record. It stores one so that the rewrite below has something to
  // replace, and n stays 1.
  if (ctrl.read(1, rec) == "23") {
    rec = "$0000001";
    if (!ctrl.write(1, rec).ok()) return -1;
  } else {
    n = std::stol(rec.substr(1));
  }
  // The remainder keeps the number within seven digits: 41 leaves "$0000042", and 9999999 leaves
  // "$0000000".
  std::string next = std::to_string((n + 1) % 10000000);
  next = "$" + std::string(7 - next.size(), '0') + next;
  if (!ctrl.rewrite(1, next).ok()) return -1;
  ctrl.close();
  return n;
}

TEST(RelativeFile, CounterUnderTheLockGivesEveryNumberOnce) {
  testing::TempDir dir;
  const fs::path ctrl = dir / "CTRLTEMP.TMP";
  constexpr int kProcesses = 6, kEach = 200;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::ofstream out(dir / ("numeros." + std::to_string(p)));
      for (int i = 0; i < kEach; ++i) out << takeNumber(ctrl) << '\n';
      // Closed by hand because _exit runs no destructors, which would leave buffered numbers
      // unwritten. _exit also keeps the child from running the rest of the test it copied.
      out.close();
      _exit(out ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<long> seen;
  int count = 0;
  for (int p = 0; p < kProcesses; ++p) {
    std::ifstream in(dir / ("numeros." + std::to_string(p)));
    for (long n; in >> n; ++count) EXPECT_TRUE(seen.insert(n).second) << "repetido " << n;
  }
  // 6 x 200 = 1200 distinct numbers with smallest 1 and largest 1200 leave no room for gaps, and
  // the file must hold the next one, 1201.
  EXPECT_EQ(count, kProcesses * kEach);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), kProcesses * kEach);
  EXPECT_EQ(bytesOf(ctrl), "$0001201");
}

TEST(RelativeFile, ExclusiveOpenHoldsOtherProcessesOff) {
  testing::TempDir dir;
  // held tells the child that the parent has the lock; answer brings back the status of the
  // child's open.
  int held[2], answer[2];
  ASSERT_EQ(pipe(held), 0);
  ASSERT_EQ(pipe(answer), 0);
  // The child is forked before the parent opens, so that it does not share
  // the parent's open file (and with it the lock).
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    char go;
    // Without this wait the child could open first and get "35", as the file does not exist yet.
    if (read(held[0], &go, 1) != 1) _exit(1);
    RelativeFile g(dir / "CTRLTEMP.TMP", 8);
    std::string st = g.open(OpenMode::Input).code();
    _exit(write(answer[1], st.data(), 2) == 2 ? 0 : 1);
  }
  // With its own copy of answer's write end closed, the parent's read below sees end of file if
  // the child dies without answering, instead of waiting forever.
  close(held[0]);
  close(answer[1]);
  RelativeFile f(dir / "CTRLTEMP.TMP", 8);
  ASSERT_EQ(f.open(OpenMode::InputOutputCreate), "00");
  ASSERT_EQ(write(held[1], "x", 1), 1);
  pollfd pfd{answer[0], POLLIN, 0};
  // 300 ms without an answer means the child is still waiting; it is far below kLockWaitLimit, so
  // "93" cannot arrive in that time.
  EXPECT_EQ(poll(&pfd, 1, 300), 0) << "the reader got in while the file was held";
  f.close();
  char got[2] = {};
  EXPECT_EQ(read(answer[0], got, 2), 2);
  EXPECT_EQ(std::string(got, 2), "00");
  close(answer[0]);
  close(held[1]);
  int status;
  waitpid(pid, &status, 0);
}

}  // namespace
}  // namespace teskal::os
