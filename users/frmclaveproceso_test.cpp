// The protected tools' passwords set from the users program: by an
// administrator, typed twice, kept only as a hash that no session reads; an
// ordinary user is refused by the database.
#include "users/frmclaveproceso.h"

#include <gtest/gtest.h>

#include "common/session/password_hash.h"
#include "platform/data/db_error.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

using namespace teskal;
using namespace teskal::users;
namespace hl = teskal::forms::headless;

namespace {

class ClaveProcesoTest : public teskal::testing::SessionTest {
 protected:
  // With both tables empty, an empty hash means that nothing was saved, and the audit rows read
  // later come from this test.
  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DELETE FROM sys_claves_proceso");
    root().execute("DELETE FROM aud_log");
  }
  // An empty `proceso` leaves the list untouched, which is how the case with nothing chosen is
  // made.
  void asignar(forms::Form& f, const std::string& proceso, const std::string& c1,
               const std::string& c2) {
    if (!proceso.empty()) hl::choose(f, "CboProceso", proceso);
    hl::type(f, "TxtClave1", c1);
    hl::type(f, "TxtClave2", c2);
    hl::click(f, "CMD-ACEPTAR");
  }
  // Reads through the root connection, because the session's own account is refused this table.
  // Returns an empty string when the process has no row.
  std::string hash(const char* proceso) {
    data::Recordset rs(root(), "SELECT clave_hash FROM sys_claves_proceso WHERE proceso = ?",
                       {proceso});
    return rs.eof() ? "" : rs.field(std::size_t{0}).str();
  }
};

TEST_F(ClaveProcesoTest, AnAdministratorSetsEachProcessPasswordAsAHash) {
  const auto admin = uniqueId("admclv");
  signIn(admin, "A");
  // The cases follow the order of the form's checks: the first has a good password and no process,
  // the second has blanks only, and the last two differ in one character or in case.
  struct Caso {
    const char *proceso, *c1, *c2, *mensaje;
  } casos[] = {
      {"", "Uno#1", "Uno#1", "Debe seleccionar el proceso"},
      {"Sentencias SQL", "   ", "   ", "Debe digitar la nueva clave"},
      {"Sentencias SQL", "Uno#1", "Uno#2", "La nueva clave y su confirmación no coinciden"},
      {"Sentencias SQL", "Uno#1", "uno#1", "La nueva clave y su confirmación no coinciden"},
  };
  for (const auto& c : casos) {
    // A new form for each case, so no choice or text is left from the one before.
    auto f = h.open<FRMCLAVEPROCESO>();
    h.messages.clear();
    asignar(*f, c.proceso, c.c1, c.c2);
    ASSERT_EQ(h.messages.size(), 1u) << c.mensaje;
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_TRUE(f->isOpen());
  }
  // None of the rejected attempts reached the table.
  EXPECT_EQ(hash("SQL"), "");

  auto f = h.open<FRMCLAVEPROCESO>();
  h.messages.clear();
  // The two entries differ only in trailing blanks and are accepted as equal. The leading blank
  // belongs to the password, as the two verifications of " Uno#1" and "Uno#1" below show.
  asignar(*f, "Sentencias SQL", " Uno#1  ", " Uno#1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "La clave del proceso fue asignada");
  EXPECT_FALSE(f->isOpen());
  f = h.open<FRMCLAVEPROCESO>();
  asignar(*f, "Borrar Costos de Inventario 2012", "Costos.2012", "Costos.2012");
  const auto sql = hash("SQL");
  // A result of 0 from rfind started at position 0 means the text begins with that prefix.
  EXPECT_EQ(sql.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(common::verifyPassword(sql, " Uno#1"));
  EXPECT_FALSE(common::verifyPassword(sql, "Uno#1"));
  EXPECT_TRUE(common::verifyPassword(hash("COSTOS2012"), "Costos.2012"));
  // A log row whose description contained the hash would be filtered out, and the list expected
  // below would come up short. Filtering by user also proves that the change is logged under the
  // administrator who made it.
  data::Recordset log(root(),
                      "SELECT GROUP_CONCAT(codigo ORDER BY id) FROM aud_log WHERE tabla = "
                      "'sys_claves_proceso' AND usuario = ? AND descripcion NOT LIKE '%argon%'",
                      {admin});
  EXPECT_EQ(log.field(std::size_t{0}).str(), "SQL,COSTOS2012");
  // Not even an administrator's session reads the table.
  data::Connection propia(conexionAdo().texto.trimmed());
  EXPECT_THROW(propia.execute("SELECT clave_hash FROM sys_claves_proceso"), data::DbError);
}

// The form itself lets this user open it and press the button; the refusal comes back as a
// database error. A single message shows that the success text did not follow it.
TEST_F(ClaveProcesoTest, AnOrdinaryUserIsRefusedByTheDatabase) {
  signIn(uniqueId("usrclv"), "U");
  auto f = h.open<FRMCLAVEPROCESO>();
  asignar(*f, "Sentencias SQL", "Uno#1", "Uno#1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("Solo un administrador"), std::string::npos);
  EXPECT_EQ(hash("SQL"), "");
}

}  // namespace
