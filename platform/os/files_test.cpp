#include "platform/os/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/os/os_test_support.h"

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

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
  EXPECT_FALSE(openForRead(dir / "enlace", ec));
  EXPECT_EQ(contentOf(dir / "victima"), "original");

  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_FALSE(openForWrite(dir / "fifo", false, ec));  // and does not hang
  EXPECT_FALSE(openForRead(dir / "fifo", ec));

  ASSERT_TRUE(writeFile(dir / "victima", "nuevo", ec));
  EXPECT_EQ(contentOf(dir / "victima"), "nuevo");
  EXPECT_TRUE(openForRead(dir / "victima", ec));
}

TEST(Files, SafeFolderAcceptsOnlyOwnPrivateFolders) {
  testing::TempDir dir;
  std::error_code ec;
  EXPECT_TRUE(makeSafeFolder(dir / "nueva", ec));
  EXPECT_TRUE(makeSafeFolder(dir / "nueva", ec));
  EXPECT_FALSE(makeSafeFolder(dir / "falta" / "hija", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(Files, FindsNamesSpelledInOtherCase) {
  testing::TempDir dir;
  std::error_code ec;
  writeFile(dir / "ctrltemp.tmp", "", ec);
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
  for (const auto& c : cases) {
    auto found = findFileNoCase(dir.path(), c.asked);
    if (!c.found) {
      EXPECT_FALSE(found) << c.asked;
    } else {
      ASSERT_TRUE(found) << c.asked;
      EXPECT_EQ(*found, dir / c.found) << c.asked;
    }
  }
  EXPECT_FALSE(findFileNoCase(dir / "no-existe", "x"));
}

}  // namespace
}  // namespace teskal::os
