#include "platform/os/secret_box.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/installation_settings.h"

namespace {

using teskal::os::isSealed;
using teskal::os::openSecret;
using teskal::os::sealSecret;

// Settings of a folder of this test's own, no key in the environment.
class SecretBox : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("teskal-secretos-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Neither the folder of the user running the tests nor its key.
    setenv("TESKAL_CONFIG_DIR", folder_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    unsetenv("TESKAL_CLAVE_SECRETOS");
  }
  void TearDown() override {
    unsetenv("TESKAL_CONFIG_DIR");
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(folder_);
  }
  std::string settings() const {
    std::ifstream in(folder_ / "teskal.conf");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path folder_;
};

TEST_F(SecretBox, SealsUnderAKeyMadeAtFirstNeedInAnOwnerOnlyFile) {
  {
    std::ofstream out(folder_ / "teskal.conf");
    out << "FORMATO-FECHA=DMA\n";
  }
  chmod((folder_ / "teskal.conf").c_str(), 0644);
  const std::string sellada = sealSecret("Clave Remota ñ");
  EXPECT_TRUE(isSealed(sellada));
  EXPECT_EQ(sellada.find("Clave Remota"), std::string::npos);
  EXPECT_EQ(openSecret(sellada), "Clave Remota ñ");
  // The same secret seals differently each time (its own nonce).
  EXPECT_NE(sealSecret("Clave Remota ñ"), sellada);

  const std::string texto = settings();
  EXPECT_EQ(texto.rfind("FORMATO-FECHA=DMA\nCLAVE-SECRETOS=", 0), 0u) << texto;
  struct stat st {};
  ASSERT_EQ(stat((folder_ / "teskal.conf").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(teskal::os::installationSetting("FORMATO-FECHA"), "DMA");
  // The key made is the one used from then on.
  EXPECT_EQ(settings(), texto);
  EXPECT_EQ(openSecret(sealSecret("")), "");
}

TEST_F(SecretBox, StoredValuesOpenOrAreRefused) {
  const std::string sellada = sealSecret("s3creta");
  std::string cambiada = sellada;
  cambiada[10] = cambiada[10] == 'A' ? 'B' : 'A';
  struct Case {
    std::string stored;
    std::optional<std::string> secret;
  } cases[] = {
      {"s3creta", "s3creta"},  // stored before values were sealed: as it stands
      {"", ""},
      {sellada, "s3creta"},
      {cambiada, std::nullopt},
      {"sb1:no es base64", std::nullopt},
      {"sb1:AAAA", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(openSecret(c.stored), c.secret) << c.stored;

  // Another installation's key does not open it.
  setenv("TESKAL_CLAVE_SECRETOS", "b3RyYS1pbnN0YWxhY2lvbi1vdHJhLWNsYXZlLTMyLWI=", 1);
  EXPECT_EQ(openSecret(sellada), std::nullopt);
}

}  // namespace
