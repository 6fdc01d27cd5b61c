#include "pos/frmpwd.h"

#include <gtest/gtest.h>

#include "platform/data/recordset.h"
#include "pos/pos_test_support.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::type;

namespace {

class PosLoginTest : public pos::testing::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    conexionAdo().texto = loginConnectionText();
  }
  std::shared_ptr<pos::FRMPWD> ingresar(const std::string& id, const std::string& clave) {
    auto f = h.open<pos::FRMPWD>();
    type(*f, "TXT-USUARIO", id);
    type(*f, "TXT-CLAVE", clave);
    click(*f, "cmd-Aceptar");
    return f;
  }
};

TEST_F(PosLoginTest, TheLoginChecksTheUserAndPasswordAndCreatesNoUser) {
  // No users at all: said so, and none is made here.
  auto vacio = ingresar("admin", "Cualquiera.1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("No hay usuarios en el sistema.", 0), 0u);
  EXPECT_TRUE(vacio->isOpen());
  data::Recordset rs(root(), "SELECT COUNT(*) AS n FROM usuarios");
  EXPECT_EQ(rs["n"].int64(), 0);

  const std::string id = uniqueId("cajera");
  createUser(id, "Cajera Uno", "U", 52123456, "", "Clave.2024");
  struct Caso {
    std::string usuario, clave, mensaje;
  };
  const Caso rechazos[] = {{uniqueId("nadie"), "Clave.2024", "No existe el Usuario"},
                           {id, "clave.2024", "Contraseña Inválida"},
                           {id, "", "Contraseña Inválida"}};
  for (const auto& c : rechazos) {
    SCOPED_TRACE(c.usuario + "/" + c.clave);
    h.messages.clear();
    auto f = ingresar(c.usuario, c.clave);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].text.find("Clave.2024"), std::string::npos);
    EXPECT_TRUE(f->isOpen()) << "the cashier may try again";
    f->close();
    EXPECT_EQ(linkageUsuario().aceptado, "N");
  }

  h.messages.clear();
  auto f = ingresar(id, "Clave.2024");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "S");
  EXPECT_EQ(linkageUsuario().usuario.trimmed(), id);
  EXPECT_EQ(linkageUsuario().nombre.trimmed(), "Cajera Uno");
  EXPECT_EQ(linkageUsuario().tipo, "U");
  EXPECT_EQ(linkageUsuario().nit.str(), "00000052123456");
  EXPECT_EQ(linkageBd().usuario.trimmed(), id);
}

TEST_F(PosLoginTest, TheExitButtonRefuses) {
  createUser(uniqueId("cajera"), "Cajera", "A", 0, "", "Clave.2024");
  auto f = h.open<pos::FRMPWD>();
  type(*f, "TXT-USUARIO", uniqueId("cajera"));
  type(*f, "TXT-CLAVE", "Clave.2024");
  click(*f, "cmd-salir");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(linkageUsuario().aceptado, "N");
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
