/*
 * Runs the permission class against a test database filled once for the suite. Most questions go
 * through creation by id and invoke, as callers ask them; the last test also calls the typed
 * method. The cases cover granted and refused rows, failing connections and arguments of the wrong
 * type.
 */
#include "platform/grants/clspermiso.h"

#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "platform/objects/library.h"
#include "tests/support/test_database.h"

namespace teskal::grants {
namespace {

class PermisoTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    // The base setup comes first, because the inserts below need the database it provides.
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO usuarios (id, nombre, tipo) VALUES ('admin', 'Administrador', 'A'), "
        "('ana', 'Ana', 'U')");
    // The rows are chosen to differ in one field from questions that must be refused: option 5
    // belongs to company 2, option 4 carries the qualifier x, and C1 is there without C.
    c.execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES "
        "(1, 'ana', 'op', '1', ''), (1, 'ana', 'op', 'C1', ''), (2, 'ana', 'op', '5', ''), "
        "(1, 'ana', 'op', '4', 'x'), (1, 'ana', 'emp', '', '')");
  }

  // The question as the main menu asks it, by name on a new object.
  long long preguntar(const std::string& conexion, int empresa, const std::string& usuario,
                      const std::string& codigo, const std::string& tipo = "op",
                      const std::string& calificador = "") {
    auto permiso = objects::create(kProgId);
    EXPECT_NE(permiso, nullptr) << objects::lastObjectError();
    // -1 is neither allowed nor refused, so a failed creation cannot pass for an expected 0.
    if (!permiso) return -1;
    records::Text<200> c(conexion);
    records::Digits<9> e;
    e = empresa;
    records::Text<20> u(usuario);
    records::Text<3> t(tipo);
    records::Text<2> o(codigo);
    records::Text<1> q(calificador);
    return permiso->invoke("SIPERMISO", {c, e, u, t, o, q});
  }
};

TEST_F(PermisoTest, AnswersFromTheUsersRows) {
  struct Caso {
    int empresa;
    const char* usuario;
    const char* codigo;
    const char* tipo;
    const char* calificador;
    long long respuesta;
  } casos[] = {
      {1, "ana", "1", "op", "", 1},     // "1" and a blank
      {1, "ana", "2", "op", "", 0},     // no row
      {1, "ana", "C1", "op", "", 1},    //
      {1, "ana", "C", "op", "", 0},     // C1 does not grant C
      {2, "ana", "1", "op", "", 0},     // another company
      {2, "ana", "5", "op", "", 1},     //
      {1, "ANA", "1", "op", "", 1},     // ids are kept in lower case
      {1, "ana", "4", "op", "", 0},     // the row has a qualifier
      {1, "ana", "4", "op", "x", 1},    //
      {1, "ana", "1", "com", "", 0},    // another kind
      {1, "admin", "Y2", "op", "", 1},  // the administrator may use everything
      {7, "admin", "R", "op", "", 1},   //
      {1, "nadie", "1", "op", "", 0},   // unknown user
      {1, "", "1", "op", "", 0},        //
  };
  for (const auto& c : casos) {
    // Names the failing case in the output, since all cases share one expectation.
    SCOPED_TRACE(std::string(c.usuario) + " " + std::to_string(c.empresa) + " " + c.codigo + " " +
                 c.tipo + " '" + c.calificador + "'");
    EXPECT_EQ(preguntar(connectionText(), c.empresa, c.usuario, c.codigo, c.tipo, c.calificador),
              c.respuesta);
  }
}

// The user asked about is the administrator, who would get 1 over a working connection, so a 0
// here comes from the failure and not from a missing right.
TEST_F(PermisoTest, AnyFailureWhileAskingRefuses) {
  const std::string sinServidor =
      "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=root;PWD=;";
  std::string otraBase = connectionText();
  // The 9 is the length of "DATABASE=", so just the name after it is replaced. The server is still
  // reached, but that schema has no usuarios table and the query itself fails.
  otraBase.replace(otraBase.find("DATABASE=") + 9, db().name().size(), "information_schema");
  for (const std::string& conexion :
       {sinServidor, otraBase, std::string("DRIVER={sin cerrar"), std::string()}) {
    SCOPED_TRACE(conexion);
    EXPECT_EQ(preguntar(conexion, 1, "admin", "1"), 0);
  }
}

TEST_F(PermisoTest, CreatedByIdWithoutALibraryFileAndCalledTyped) {
  // The id is asked in lower case although it was registered in upper case, so this also checks
  // that case is ignored.
  EXPECT_TRUE(objects::isClassRegistered("grantkit.clspermiso"));
  EXPECT_TRUE(objects::isLibraryLoaded("GRANTKIT"));
  auto permiso = objects::create("GRANTKIT.CLSPERMISO");
  // Stops the test here on null, because the next line dereferences the pointer.
  ASSERT_NE(permiso, nullptr);
  auto& clase = dynamic_cast<CLSPERMISO&>(*permiso);
  records::Text<200> c(connectionText());
  records::Digits<9> e;
  e = 1;
  records::Text<20> u("ana");
  records::Text<3> t("op");
  records::Text<2> o("C1");
  records::Text<1> q;
  EXPECT_EQ(clase.SIPERMISO(c, e, u, t, o, q), 1u);
  // The user id is lower-cased in a copy; the caller's field must keep its value.
  EXPECT_EQ(u.trimmed(), "ana");

  // Arguments of other types are the caller's fault, refused by the call itself.
  std::string texto = connectionText();
  // A plain std::string stands where a Text<200> is expected.
  EXPECT_THROW(permiso->invoke("SIPERMISO", {texto, e, u, t, o, q}), objects::ObjectError);
}

}  // namespace
}  // namespace teskal::grants
