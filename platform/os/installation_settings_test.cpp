/*
 * Checks which source of a setting wins and which files are refused. The fixture gives each of the
 * three places its own folder and points the environment at them, so a test only writes a
 * teskal.conf where it wants one.
 */
#include "platform/os/installation_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class InstallationSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps runs at the same time apart; remove_all clears what an earlier
    // process of that number left.
    base_ = fs::temp_directory_path() / ("teskal-ajustes-" + std::to_string(getpid()));
    fs::remove_all(base_);
    for (const char* d : {"config", "programa", "usuario/teskal"})
      fs::create_directories(base_ / d);
    setenv("TESKAL_CONFIG_DIR", (base_ / "config").c_str(), 1);
    setenv("TeskalERP", (base_ / "programa").c_str(), 1);
    // userSettingsFolder adds "teskal" to this, hence the folder "usuario/teskal" above.
    setenv("XDG_CONFIG_HOME", (base_ / "usuario").c_str(), 1);
    // The environment wins over every file, and the first test leaves this variable set, which
    // would hide the files from the next.
    unsetenv("TESKAL_CLAVE_ADMIN_INICIAL");
  }
  void TearDown() override { fs::remove_all(base_); }
  void write(const char* folder, const std::string& text) {
    std::ofstream(base_ / folder / "teskal.conf") << text;
  }
  fs::path base_;
};

// Files are added from the last place to the first, so each new one must take over from the one
// before.
TEST_F(InstallationSettingsTest, ReadsTheFirstFileFoundAndTheEnvironmentFirst) {
  EXPECT_FALSE(teskal::os::installationSetting("CLAVE-ADMIN-INICIAL"));

  write("usuario/teskal", "CLAVE-ADMIN-INICIAL=del usuario\n");
  EXPECT_EQ(teskal::os::installationSetting("CLAVE-ADMIN-INICIAL"), "del usuario");

  write("programa", "CLAVE-ADMIN-INICIAL=del programa\r\n");
  EXPECT_EQ(teskal::os::installationSetting("CLAVE-ADMIN-INICIAL"), "del programa");

  // The first file found is the only one read, even without the setting.
  write("config", "# ajustes\nOTRO=1\n  CLAVE-ADMIN-INICIAL =a=b \n");
  // Blanks around the name go, while the second "=" and the blank at the end belong to the value.
  EXPECT_EQ(teskal::os::installationSetting("CLAVE-ADMIN-INICIAL"), "a=b ");
  EXPECT_EQ(teskal::os::installationSetting("OTRO"), "1");
  EXPECT_FALSE(teskal::os::installationSetting("FALTA"));

  write("config", "CLAVE-ADMIN-INICIAL=\n");
  // An empty value does not fall through to the program's folder, whose file still has one.
  EXPECT_FALSE(teskal::os::installationSetting("CLAVE-ADMIN-INICIAL"));

  setenv("TESKAL_CLAVE_ADMIN_INICIAL", "del entorno", 1);
  EXPECT_EQ(teskal::os::installationSetting("CLAVE-ADMIN-INICIAL"), "del entorno");
}

TEST_F(InstallationSettingsTest, AFileOthersCouldHaveChangedHoldsNoSettings) {
  write("programa", "CLAVE-ADMIN-INICIAL=del programa\n");
  write("config", "CLAVE-ADMIN-INICIAL=plantada\n");
  const fs::path conf = base_ / "config" / "teskal.conf";
  ::chmod(conf.c_str(), 0666);
  // The refused file still ends the search: "del programa" is not used in its place.
  EXPECT_FALSE(teskal::os::installationSetting("CLAVE-ADMIN-INICIAL"));

  fs::remove(conf);
  fs::create_symlink(base_ / "programa" / "teskal.conf", conf);
  // The link leads to a file that is itself accepted, as the last check shows, so it is the link
  // that is refused.
  EXPECT_FALSE(teskal::os::installationSetting("CLAVE-ADMIN-INICIAL"));

  fs::remove(conf);
  EXPECT_EQ(teskal::os::installationSetting("CLAVE-ADMIN-INICIAL"), "del programa");
}

}  // namespace
