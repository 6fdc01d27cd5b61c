/*
 * Checks the folder each name leads to, the making and refusing of the shared temp folders, and
 * the lookup of drive paths. The tests steer the code through environment variables, which belong
 * to the whole process, so each is unset after use or in TearDown. What they write lies in a
 * private folder of the fixture.
 */
#include "platform/os/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/os/os_test_support.h"

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

// lstat looks at a link itself, not at its target. The mask keeps the setuid, setgid and sticky
// bits, so a comparison with 0700 fails if one of them is set.
mode_t permissionsOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only named here, not created: makeSharedTempFolders has to make it.
    root_ = dir_ / "perfil";
    setenv("TESKAL_TEMP_ROOT", root_.c_str(), 1);
  }
  // Runs even when an ASSERT ended the test early, so these two variables do not reach the next
  // one.
  void TearDown() override {
    unsetenv("TESKAL_TEMP_ROOT");
    unsetenv("TeskalERP");
  }
  // Inside teskal::os, `testing` is the project's own namespace, which hides gtest's; that is why
  // the base class is written ::testing::Test.
  testing::TempDir dir_;
  fs::path root_;
};

TEST_F(PathsTest, WindowsNamesMapToTheirRoles) {
  EXPECT_EQ(getEnv("ALLUSERSPROFILE"), root_.string());
  EXPECT_EQ(getEnv("allusersprofile"), root_.string());
  EXPECT_EQ(sharedTempFolder("teskalkwx"), root_ / "temp" / "teskalkwx");

  // The program folder is the executable's unless TeskalERP says otherwise.
  fs::path exe = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(getEnv("TeskalERP"), exe.parent_path().string());
  // With no variable for it, this is one folder above the executable's.
  EXPECT_EQ(getEnv("ProgramFiles(x86)"), exe.parent_path().parent_path().string());
  setenv("TeskalERP", "/opt/teskal/bin", 1);
  EXPECT_EQ(programFolder(), fs::path("/opt/teskal/bin"));
  EXPECT_EQ(getEnv("ProgramFiles"), "/opt/teskal");

  setenv("XDG_CONFIG_HOME", "/home/ana/.cfg", 1);
  EXPECT_EQ(getEnv("APPDATA"), "/home/ana/.cfg/teskal");
  unsetenv("XDG_CONFIG_HOME");

#if defined(__x86_64__)
  EXPECT_EQ(getEnv("PROCESSOR_ARCHITECTURE"), "AMD64");
#endif
  setenv("TESKAL_OTRA", "valor", 1);
  EXPECT_EQ(getEnv("TESKAL_OTRA"), "valor");
  EXPECT_EQ(getEnv("TESKAL_NO_DEFINIDA"), "");
}

TEST_F(PathsTest, DefaultTempRootIsPerUser) {
  // Takes back what SetUp did, to reach the default path; nothing is created there.
  unsetenv("TESKAL_TEMP_ROOT");
  EXPECT_EQ(allUsersProfile(), fs::path("/var/tmp/teskal-" + std::to_string(geteuid())));
}

TEST_F(PathsTest, SharedTempFoldersAreMadePrivate) {
  std::error_code ec;
  ASSERT_TRUE(makeSharedTempFolders(ec)) << ec.message();
  EXPECT_EQ(permissionsOf(root_), 0700u);
  for (const char* name : {"temp", "temp/teskalimg", "temp/teskalxml", "temp/teskalpdf",
                           "temp/teskalkwx", "temp/teskalqr"})
    EXPECT_EQ(permissionsOf(root_ / name), 0700u) << name;
  // Made again at every company move: existing folders are fine.
  EXPECT_TRUE(makeSharedTempFolders(ec)) << ec.message();
}

TEST_F(PathsTest, PlantedLinkOrSharedFolderIsRefused) {
  std::error_code ec;
  ASSERT_TRUE(makeSharedTempFolders(ec));
  fs::path elsewhere = dir_ / "ajeno";
  fs::create_directory(elsewhere);
  fs::path kwx = root_ / "temp" / "teskalkwx";
  // fs::remove takes away only an empty folder, which this one still is.
  fs::remove(kwx);
  fs::create_directory_symlink(elsewhere, kwx);
  EXPECT_FALSE(makeSharedTempFolders(ec));
  // The refusal leaves the link in place rather than replacing it.
  EXPECT_TRUE(fs::is_symlink(kwx));

  fs::remove(kwx);
  fs::create_directory(kwx);
  ASSERT_TRUE(makeSharedTempFolders(ec));
  // A separate chmod, because the umask would take bits away from the mode given at creation.
  chmod(kwx.c_str(), 0777);
  EXPECT_FALSE(makeSharedTempFolders(ec));
  // Open permissions and a wrong kind of file give different errors; compare the plain file below.
  EXPECT_EQ(ec, std::errc::permission_denied);

  fs::remove(kwx);
  { std::ofstream(kwx) << "x"; }
  // The folder after the one refused is still made.
  fs::remove(root_ / "temp" / "teskalqr");
  EXPECT_FALSE(makeSharedTempFolders(ec));
  // The error is still that of teskalkwx, although teskalqr came after it and was made.
  EXPECT_EQ(ec, std::errc::not_a_directory);
  EXPECT_TRUE(fs::is_directory(root_ / "temp" / "teskalqr"));
}

// A drive path lies in its drive's folder, found whatever the case of its
// parts; without a drive it is only written the native way.
TEST_F(PathsTest, ADrivePathLiesInItsDrivesFolder) {
  const std::string fijo = "C:\\KORMADEX\\TRAMVEX\\DATAS\\CUENTAS.ASC";
  setenv("XDG_DATA_HOME", (dir_ / "datos").c_str(), 1);
  // Nothing exists below this folder yet, so each part keeps the spelling asked for.
  EXPECT_EQ(drivePath(fijo), dir_ / "datos/teskal/unidad-c/KORMADEX/TRAMVEX/DATAS/CUENTAS.ASC");
  EXPECT_EQ(driveFolder('d'), dir_ / "datos/teskal/unidad-d");
  unsetenv("XDG_DATA_HOME");

  setenv("TESKAL_UNIDAD_C", (dir_ / "c").c_str(), 1);
  EXPECT_EQ(drivePath(fijo), dir_ / "c/KORMADEX/TRAMVEX/DATAS/CUENTAS.ASC");
  fs::create_directories(dir_ / "c/Kormadex/tramvex/DATAS");
  std::ofstream(dir_ / "c/Kormadex/tramvex/DATAS/cuentas.asc") << "x";
  // KORMADEX, TRAMVEX and CUENTAS.ASC are found under other spellings, DATAS under its own.
  EXPECT_EQ(drivePath(fijo), dir_ / "c/Kormadex/tramvex/DATAS/cuentas.asc");
  // The small drive letter reaches the same folder; OTRO.ASC does not exist and stays as written.
  EXPECT_EQ(drivePath("c:\\kormadex\\OTRO.ASC"), dir_ / "c/Kormadex/OTRO.ASC");
  unsetenv("TESKAL_UNIDAD_C");
  EXPECT_EQ(drivePath("REPORTES\\VENTAS.KWX"), fs::path("REPORTES/VENTAS.KWX"));
}

// Needs no fixture, as neither function reads the environment or writes files.
TEST(Paths, CurrentFolderAndNativePath) {
  EXPECT_EQ(currentFolder(), fs::current_path());
  EXPECT_EQ(nativePath("REPORTES\\VENTAS\\FACTURA.KWX"), "REPORTES/VENTAS/FACTURA.KWX");
}

}  // namespace
}  // namespace teskal::os
