/*
 * Runs the file functions against real files, links and FIFOs inside temporary folders. Besides
 * the returned value, the tests look at what is left on disk: content, permission bits and the
 * list of entries, which would show a forgotten temporary. Some cases depend on the system around
 * them, namely a file size limit set for the whole process and the right to change a file's owner,
 * so they restore the limit or skip the part that needs root.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <vector>

#include "platform/os/os_test_support.h"

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

// Gives an empty string also when the file cannot be opened, so a comparison with real text fails
// in both cases.
std::string contentOf(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Files, NewFileIsPrivateAndNeverReplacesAnything) {
  testing::TempDir dir;
  std::error_code ec;
  UniqueFd fd = createNewFile(dir / "$0000001.KWD", ec);
  ASSERT_TRUE(fd) << ec.message();
  struct stat st {};
  fstat(fd.get(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The first file is still there, so the second creation must fail and not empty it.
  EXPECT_FALSE(createNewFile(dir / "$0000001.KWD", ec));
  EXPECT_EQ(ec, std::errc::file_exists);

  // A dangling link planted where the file goes: refused, target not made.
  fs::create_symlink(dir / "objetivo", dir / "plantado");
  EXPECT_FALSE(createNewFile(dir / "plantado", ec));
  EXPECT_FALSE(fs::exists(dir / "objetivo"));
}

TEST(Files, WritesNeverFollowLinksOrOpenOtherKinds) {
  testing::TempDir dir;
  std::error_code ec;
  ASSERT_TRUE(writeFile(dir / "victima", "original", ec));
  fs::create_symlink(dir / "victima", dir / "enlace");
  EXPECT_FALSE(writeFile(dir / "enlace", "cambiado", ec));
  // The same link is refused for reading too, although its target is an ordinary readable file.
  EXPECT_FALSE(openForRead(dir / "enlace", ec));
  EXPECT_EQ(contentOf(dir / "victima"), "original");

  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Nobody reads from this FIFO, so a blocking open for writing would wait forever and stall the
  // test run.
  EXPECT_FALSE(openForWrite(dir / "fifo", false, ec));  // and does not hang
  EXPECT_FALSE(openForRead(dir / "fifo", ec));

  // The target itself is still writable: only the way through the link was refused.
  ASSERT_TRUE(writeFile(dir / "victima", "nuevo", ec));
  EXPECT_EQ(contentOf(dir / "victima"), "nuevo");
  EXPECT_TRUE(openForRead(dir / "victima", ec));
}

std::vector<std::string> entriesOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  // Sorted because a folder lists its entries in no fixed order, and the tests compare whole
  // lists.
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const fs::path& p) {
  struct stat st {};
  ::lstat(p.c_str(), &st);
  // Keeps the permission bits with the set-id and sticky bits, and drops the file type.
  return st.st_mode & 07777;
}

TEST(WholeFile, ReplacesByRenameSoReadersSeeOldOrNew) {
  testing::TempDir dir;
  std::error_code ec;
  ASSERT_TRUE(writeFile(dir / "dblink.teskal", "primera", ec)) << ec.message();
  EXPECT_EQ(modeOf(dir / "dblink.teskal"), 0600u);

  // A reader that opened the old file goes on reading it whole.
  UniqueFd reader = openForRead(dir / "dblink.teskal", ec);
  ASSERT_TRUE(reader);
  ::chmod((dir / "dblink.teskal").c_str(), 0644);
  ASSERT_TRUE(writeFile(dir / "dblink.teskal", "segunda versión", ec)) << ec.message();
  char buf[32] = {};
  // Reads from the descriptor opened before the replacement. The rename moved the name to a new
  // file, while the old one lives on as long as it is open: 7 bytes, "primera".
  EXPECT_EQ(::pread(reader.get(), buf, sizeof buf, 0), 7);
  EXPECT_EQ(std::string(buf), "primera");
  EXPECT_EQ(contentOf(dir / "dblink.teskal"), "segunda versión");
  EXPECT_EQ(modeOf(dir / "dblink.teskal"), 0600u);  // the wider mode is not kept

  // Empty content is valid: the write loop has nothing to do, and the file is still created with
  // its mode.
  ASSERT_TRUE(writeFile(dir / "logo.png", "", ec, 0640));
  EXPECT_EQ(modeOf(dir / "logo.png"), 0640u);
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"dblink.teskal", "logo.png"}));
}

TEST(WholeFile, KeepLeavesAnExistingFileAlone) {
  testing::TempDir dir;
  std::error_code ec;
  // With the name free, Keep creates the file like an ordinary write; the second call must then
  // fail without touching it.
  ASSERT_TRUE(writeFile(dir / "dblink.teskal", "convertido", ec, 0600, Existing::Keep));
  EXPECT_FALSE(writeFile(dir / "dblink.teskal", "otro", ec, 0600, Existing::Keep));
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_EQ(contentOf(dir / "dblink.teskal"), "convertido");
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"dblink.teskal"});
}

TEST(WholeFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  testing::TempDir dir;
  std::error_code ec;
  ASSERT_TRUE(writeFile(dir / "logo.png", "viejo", ec));
  // A file size limit makes the write itself fail part-way.
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // Going over the limit also raises SIGXFSZ, which by default ends the process. Ignored, it
  // leaves the write to fail with EFBIG.
  auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Four bytes fit, so the first write is a partial one and the failure comes on the next turn of
  // the loop, with a temporary already on disk.
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is only stored here and checked after the limit and the signal handler are back, so
  // a failed expectation cannot leave them changed for later tests.
  bool written = writeFile(dir / "logo.png", "un contenido más largo", ec);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(written);
  EXPECT_EQ(ec, std::errc::file_too_large);
  EXPECT_EQ(contentOf(dir / "logo.png"), "viejo");
  EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"logo.png"});

  // The parent folder is missing, so creating the temporary is what fails; parents are not made.
  EXPECT_FALSE(writeFile(dir / "falta" / "logo.png", "x", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(WholeFile, NeverReplacesALinkOrAnotherKind) {
  testing::TempDir dir;
  std::error_code ec;
  ASSERT_TRUE(writeFile(dir / "victima", "original", ec));
  fs::create_symlink(dir / "victima", dir / "enlace");
  EXPECT_FALSE(writeFile(dir / "enlace", "cambiado", ec));
  EXPECT_EQ(ec, std::errc::too_many_symbolic_link_levels);
  EXPECT_TRUE(fs::is_symlink(dir / "enlace"));
  EXPECT_EQ(contentOf(dir / "victima"), "original");

  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // Refused from its lstat, before the path is opened, so the FIFO cannot block the call.
  EXPECT_FALSE(writeFile(dir / "fifo", "x", ec));
  EXPECT_EQ(ec, std::errc::invalid_argument);
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"enlace", "fifo", "victima"}));
}

TEST(SettingsFile, OnlyAFileItsOwnerAloneMayChangeIsOpened) {
  testing::TempDir dir;
  std::error_code ec;
  fs::path archivo = dir / "teskal.conf";
  ASSERT_TRUE(writeFile(archivo, "FORMATO-FECHA=DMA\n", ec));
  fs::create_symlink(archivo, dir / "enlace");
  fs::create_directory(dir / "carpeta");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  using P = SettingsFileProblem;
  struct Case {
    fs::path path;
    // Applied to the settings file whatever path the row names. The link's row uses this to put
    // its target back to 0600 after the 0666 row, so that only the link can be the reason for the
    // refusal.
    mode_t mode;  // given to the file first (0: left as it is)
    P problem;
    const char* reason;
  } cases[] = {
      {archivo, 0600, P::None, ""},
      {archivo, 0644, P::None, ""},
      {archivo, 0400, P::None, ""},
      {archivo, 0620, P::OthersMayWrite, "puede ser modificado por otros usuarios"},
      {archivo, 0602, P::OthersMayWrite, "puede ser modificado por otros usuarios"},
      {archivo, 0666, P::OthersMayWrite, "puede ser modificado por otros usuarios"},
      {dir / "enlace", 0600, P::Link, "es un enlace simbólico"},  // even to a sound file
      {dir / "carpeta", 0, P::NotRegular, "no es un archivo común"},
      {dir / "fifo", 0, P::NotRegular, "no es un archivo común"},  // and does not hang
      {dir / "no-existe", 0, P::Missing, "no existe"},
      {archivo / "debajo", 0, P::Unreadable, "no se puede leer"},
  };
  // The row with a path below the settings file fails in open because a part of the path is not a
  // folder; that error is neither ENOENT nor ELOOP, so it falls to Unreadable.
  for (const auto& c : cases) {
    if (c.mode) ::chmod(archivo.c_str(), c.mode);
    SettingsFile f = openSettingsFile(c.path);
    EXPECT_EQ(f.problem, c.problem) << c.path << " " << std::oct << c.mode;
    EXPECT_EQ(settingsFileReason(f.problem), c.reason) << c.path;
    // The descriptor must be closed on each refusal, not just marked by the problem.
    EXPECT_EQ(static_cast<bool>(f.fd), c.problem == P::None) << c.path;
  }
  ::chmod(archivo.c_str(), 0600);
  SettingsFile f = openSettingsFile(archivo);
  ASSERT_TRUE(f);
  char buf[32] = {};
  // "FORMATO-FECHA=DMA" is 17 bytes, and the line end makes 18.
  EXPECT_EQ(::read(f.fd.get(), buf, sizeof buf), 18);
  EXPECT_EQ(::fcntl(f.fd.get(), F_GETFL) & O_NONBLOCK, 0);
}

TEST(SettingsFile, AnotherUsersFileIsRefusedRootsTaken) {
  testing::TempDir dir;
  std::error_code ec;
  fs::path archivo = dir / "DBTUNE.dll";
  ASSERT_TRUE(writeFile(archivo, "sp1\n", ec, 0644));
  if (::geteuid() != 0) {
    // Only root can give a file away; a file of root's is taken by anyone.
    EXPECT_TRUE(openSettingsFile("/etc/passwd"));
    GTEST_SKIP() << "needs root to give a file to another user";
  }
  EXPECT_TRUE(openSettingsFile(archivo));
  // Running as root, the test gives the file to an id that is neither root's nor its own. The mode
  // stays 0644, so ownership is the only reason left to refuse it.
  ASSERT_EQ(::chown(archivo.c_str(), 65534, 65534), 0);
  SettingsFile f = openSettingsFile(archivo);
  EXPECT_EQ(f.problem, SettingsFileProblem::OtherOwner);
  EXPECT_EQ(settingsFileReason(f.problem), "pertenece a otro usuario");
}

TEST(Files, SafeFolderAcceptsOnlyOwnPrivateFolders) {
  testing::TempDir dir;
  std::error_code ec;
  EXPECT_TRUE(makeSafeFolder(dir / "nueva", ec));
  // The second call finds the folder it made before and takes the other branch, where kind, owner
  // and mode are checked.
  EXPECT_TRUE(makeSafeFolder(dir / "nueva", ec));
  // Only the last folder of a path is made, so a missing parent is an error.
  EXPECT_FALSE(makeSafeFolder(dir / "falta" / "hija", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(Files, FindsNamesSpelledInOtherCase) {
  testing::TempDir dir;
  std::error_code ec;
  writeFile(dir / "ctrltemp.tmp", "", ec);
  // Two names that differ only in case, which needs a case-sensitive file system. "Logo.PNG" sorts
  // first because upper-case letters come before lower-case ones in byte order.
  writeFile(dir / "Logo.PNG", "", ec);
  writeFile(dir / "logo.png", "", ec);
  struct Case {
    const char* asked;
    const char* found;
  } cases[] = {
      {"CTRLTEMP.TMP", "ctrltemp.tmp"},
      {"ctrltemp.tmp", "ctrltemp.tmp"},
      {"logo.png", "logo.png"},  // the exact spelling wins
      {"LOGO.png", "Logo.PNG"},  // otherwise the first in name order
      {"otro.tmp", nullptr},
      {"../ctrltemp.tmp", nullptr},
      {"", nullptr},
  };
  // Names with a slash and the empty name give nothing, even where "../ctrltemp.tmp" ends in a
  // name that exists here.
  for (const auto& c : cases) {
    auto found = findFileNoCase(dir.path(), c.asked);
    if (!c.found) {
      EXPECT_FALSE(found) << c.asked;
    } else {
      ASSERT_TRUE(found) << c.asked;
      EXPECT_EQ(*found, dir / c.found) << c.asked;
    }
  }
  // A missing folder is answered like a missing file, without an exception.
  EXPECT_FALSE(findFileNoCase(dir / "no-existe", "x"));
}

}  // namespace
}  // namespace teskal::os
