// DBLINK's own password: none built in, set on the first use (typed twice,
// kept as an Argon2id hash readable by its owner only), asked on every later
// use; nothing is shown or edited without it.
#include "dblink/frmclave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/session/password_hash.h"
#include "dblink/dblink_test_support.h"
#include "dblink/frmconex.h"
#include "dblink/frmmulticonex.h"
#include "platform/os/files.h"

namespace teskal::dblink {
namespace {

namespace hl = forms::headless;

constexpr const char* kClave = "Clave.Dblink.7";

class FrmClaveTest : public DblinkTest {
 protected:
  FrmClaveTest() : DblinkTest(false) {}

  void guardada(const std::string& clave) {
    std::error_code ec;
    ASSERT_TRUE(os::writeFile(archivoDeClave(), common::hashPassword(clave) + "\n", ec)) << ec;
  }
  // The dialog answered: each password typed and the button pressed, in turn.
  void responder(std::vector<std::pair<std::string, std::string>> intentos) {
    h.script("FRMCLAVE", [intentos](forms::Form& c) {
      for (const auto& [clave, confirma] : intentos) {
        hl::type(c, "txtClave", clave);
        if (c.text("txtConfirma").visible()) hl::type(c, "txtConfirma", confirma);
        hl::click(c, "cmdOk");
      }
    });
  }
  std::vector<std::string> mensajes() const {
    std::vector<std::string> m;
    for (const auto& x : h.messages) m.push_back(x.text);
    return m;
  }
};

TEST_F(FrmClaveTest, TheFirstUseSetsAPasswordTypedTwiceKeptOnlyAsItsHash) {
  ASSERT_FALSE(std::filesystem::exists(archivoDeClave()));
  responder({{"corta", "corta"}, {kClave, "Clave.Dblink.8"}, {kClave, kClave}});
  auto f = h.open<frmMultiConex>();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(mensajes(), (std::vector<std::string>{"La contraseña debe tener al menos 8 caracteres.",
                                                  "Las contraseñas no coinciden."}));
  const auto dialogo = h.form("FRMCLAVE");
  ASSERT_TRUE(dialogo);
  EXPECT_EQ(dialogo->caption(), "Contraseña de DBLINK");
  EXPECT_EQ(dialogo->text("txtClave").passwordChar(), '*');
  EXPECT_EQ(dialogo->text("txtConfirma").passwordChar(), '*');
  // Beside the connection file, its owner's only, the hash and never the password.
  EXPECT_EQ(archivoDeClave().parent_path(), f->archivo().parent_path());
  const std::string hash = bytes(archivoDeClave());
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u) << hash;
  EXPECT_EQ(hash.find(kClave), std::string::npos);
  EXPECT_TRUE(common::verifyPassword(hash.substr(0, hash.find('\n')), kClave));
  struct stat st {};
  ASSERT_EQ(::stat(archivoDeClave().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FrmClaveTest, LaterUsesAskForItAndNothingOpensWithoutIt) {
  guardada(kClave);
  responder({{"otra clave", ""}, {kClave, ""}});
  auto f = h.open<frmMultiConex>();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(mensajes(), std::vector<std::string>{"Contraseña incorrecta."});
  EXPECT_FALSE(h.form("FRMCLAVE")->text("txtConfirma").visible());

  // Closed by its frame, or left with a wrong password: neither program form stays.
  h.messages.clear();
  auto sin = h.open<frmMultiConex>();
  EXPECT_FALSE(sin->isOpen());
  responder({{"otra clave", ""}});
  auto editor = h.open<FrmConex>();
  EXPECT_FALSE(editor->isOpen());
  EXPECT_EQ(mensajes(), std::vector<std::string>{"Contraseña incorrecta."});
  // The stored hash is what it was.
  const std::string hash = bytes(archivoDeClave());
  EXPECT_TRUE(common::verifyPassword(hash.substr(0, hash.find('\n')), kClave));
}

}  // namespace
}  // namespace teskal::dblink
