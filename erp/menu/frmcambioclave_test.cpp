/*
 * Drives the password form through simulated typing and clicks against a test database, then
 * compares the places that must agree: the hash in usuarios, the database account, the session
 * records and the message shown. Most tests start with session(), which leaves things as after a
 * login, and go on with change(), which fills the boxes and presses the button. The tests of a
 * failing change use a user with a row but no account, so that the account step breaks after the
 * row was written.
 */
#include "erp/menu/frmcambioclave.h"

#include <gtest/gtest.h>

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "erp/erp_forms.h"
#include "tests/support/session_test.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::press;
using forms::headless::type;

namespace {

class PasswordChangeTest : public teskal::testing::SessionTest {
 protected:
  PasswordChangeTest() { erp::registerErpForms(); }

  // A logged-in user whose session works under its own account, as after the login.
  void session(const std::string& clave) {
    id_ = uniqueId("eva");
    // The account starts under the typed password itself; only a change through the form puts a
    // derived one in its place.
    createUser(id_, "Eva", "U", 0, "", clave);
    linkageUsuario().usuario = id_;
    linkageBd().usuario = id_;
    linkageBd().clave = clave;
    conexionAdo().texto = userConnectionText(id_, clave);
    // Same account, other database: the tests can then see whether the second connection text
    // follows the change.
    auto banco = data::parseConnectionText(conexionAdo().str());
    banco.database = db().imageBank();
    conexionImg().texto = data::formatConnectionText(banco);
  }
  // Returns the form without judging the outcome, so each test can still ask whether it stayed
  // open.
  std::shared_ptr<FRMCAMBIOCLAVE> change(const std::string& actual, const std::string& nueva,
                                         const std::string& repetida) {
    auto f = h.open<FRMCAMBIOCLAVE>();
    type(*f, "TXT-PWD1", actual);
    type(*f, "TXT-PWD2", nueva);
    type(*f, "TXT-PWD3", repetida);
    click(*f, "CMD-ACEPTAR");
    return f;
  }
  std::string storedHash() {
    // Read as root, because a user's session cannot read this column.
    data::Recordset rs(root(), "SELECT clave FROM usuarios WHERE id = ?", {id_});
    return rs.eof() ? std::string() : rs["clave"].str();
  }
  // The account's password for this typed one, as the change stored it.
  std::string cuenta(const std::string& clave) {
    // The salt comes from the hash stored at this moment, so after a change this gives the new
    // account password, and before it a value for the old salt.
    return common::sessionPassword(clave, common::hashSalt(storedHash()));
  }
  std::string id_;
};

TEST_F(PasswordChangeTest, ChangesRowAccountAndSession) {
  session("Vieja.Clave1");

  auto f = change("Vieja.Clave1", "Nueva.Clave2", "Nueva.Clave2");

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "La contraseña se ha cambiado con éxito");
  EXPECT_EQ(h.messages[0].title, "Teskal - Actualiza Tabla de Datos");
  // 64 is the information icon; the refusals further down expect 16, the critical one.
  EXPECT_EQ(h.messages[0].style, 64);
  EXPECT_FALSE(f->isOpen());
  EXPECT_TRUE(common::verifyPassword(storedHash(), "Nueva.Clave2"));
  EXPECT_FALSE(common::verifyPassword(storedHash(), "Vieja.Clave1"));
  // The session goes on under the account's password, derived from the new one.
  const std::string nueva = cuenta("Nueva.Clave2");
  EXPECT_EQ(nueva.size(), 20u);
  // Positions 121 to 140 of LINKAGE-BD hold the password, and the derived one fills all 20.
  EXPECT_EQ(linkageBd().sub(121, 20), records::Text<20>(nueva).str());
  EXPECT_EQ(data::parseConnectionText(conexionAdo().str()).password, nueva);
  // The typed password opens the form's check but not the database account, which knows only the
  // derived one.
  EXPECT_FALSE(canConnect(id_, "Nueva.Clave2"));
  // The next connection of the session works, under the new password only.
  data::Connection next(conexionAdo().str());
  data::Recordset rs(next, "SELECT CURRENT_USER() AS u");
  // CURRENT_USER() names the account the server matched, so this proves the session runs under the
  // user's own.
  EXPECT_EQ(rs["u"].str(), id_ + "@%");
  EXPECT_FALSE(canConnect(id_, "Vieja.Clave1"));
  // The image bank's connection is the same account's: it follows.
  EXPECT_EQ(data::parseConnectionText(conexionImg().str()).password, nueva);
  data::Connection imagenes(conexionImg().str());
  data::Recordset img(imagenes, "SELECT COUNT(*) FROM bco_img");
  EXPECT_FALSE(img.eof());
}

// Only the button changes the password: Enter in a box presses nothing.
TEST_F(PasswordChangeTest, EnterInTheBoxesChangesNothing) {
  session("Vieja.Clave1");
  const std::string before = storedHash();
  auto f = h.open<FRMCAMBIOCLAVE>();
  type(*f, "TXT-PWD1", "Vieja.Clave1");
  type(*f, "TXT-PWD2", "Nueva.Clave2");
  type(*f, "TXT-PWD3", "Nueva.Clave2");
  // The three boxes hold a change that would be accepted, so only the missing reaction to Enter
  // keeps the hash as it was.
  press(*f, forms::vk::kReturn);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(storedHash(), before);
}

TEST_F(PasswordChangeTest, RefusesWhatDoesNotCheck) {
  session("Vieja.Clave1");
  // The cases run one after another in the same open form, each refilling all three boxes. They
  // cover a wrong old password, one that differs only in case, confirmations that differ in case
  // or by one more character, and two blanks, which agree with each other and must fail for being
  // blank.
  struct Case {
    std::string actual, nueva, repetida, message, focus;
  } cases[] = {
      {"Otra", "Nueva.1", "Nueva.1", "Contraseña anterior NO corresponde", "TXT-PWD1"},
      {"VIEJA.CLAVE1", "Nueva.1", "Nueva.1", "Contraseña anterior NO corresponde", "TXT-PWD1"},
      {"Vieja.Clave1", "Nueva.1", "NUEVA.1", "Contraseña nueva no confirmada", "TXT-PWD2"},
      {"Vieja.Clave1", "Nueva.1", "Nueva.12", "Contraseña nueva no confirmada", "TXT-PWD2"},
      {"Vieja.Clave1", "", "", "La contraseña nueva no puede quedar en blanco", "TXT-PWD2"},
  };
  const std::string before = storedHash();
  auto f = h.open<FRMCAMBIOCLAVE>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.actual + " / " + c.nueva + " / " + c.repetida);
    // Each case expects exactly one message, so those of the case before must go.
    h.messages.clear();
    type(*f, "TXT-PWD1", c.actual);
    type(*f, "TXT-PWD2", c.nueva);
    type(*f, "TXT-PWD3", c.repetida);
    click(*f, "CMD-ACEPTAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.message);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida cambio de contraseña");
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_EQ(f->focused()->name(), c.focus);
    EXPECT_TRUE(f->isOpen());
  }
  EXPECT_EQ(storedHash(), before);
  // The hash shows only the row; connecting shows that the account kept its password too.
  EXPECT_TRUE(canConnect(id_, "Vieja.Clave1"));
}

TEST_F(PasswordChangeTest, AUserWithoutARowChangesNothing) {
  session("Vieja.Clave1");
  // The connection still belongs to the created user, but the id asked for has no row, so the form
  // answers as for a wrong password.
  linkageUsuario().usuario = "otro";

  auto f = change("Vieja.Clave1", "Nueva.1", "Nueva.1");

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Contraseña anterior NO corresponde");
  EXPECT_TRUE(canConnect(id_, "Vieja.Clave1"));
}

TEST_F(PasswordChangeTest, AFailedAccountChangeGivesTheRowItsPasswordBack) {
  const std::string id = uniqueId("sin");
  // The last argument leaves out the database account: the old password checks against the row,
  // and the change then fails at the account.
  createUser(id, "Sin Cuenta", "U", 0, "", "Vieja.Clave1", false);
  linkageUsuario().usuario = id;
  linkageBd().clave = "Vieja.Clave1";

  auto f = change("Vieja.Clave1", "Nueva.Clave2", "Nueva.Clave2");

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Error al cambiar la contraseña");
  EXPECT_EQ(h.messages[0].title, "Teskal - Actualiza Tabla de Datos");
  EXPECT_TRUE(f->isOpen());
  data::Recordset rs(root(), "SELECT clave FROM usuarios WHERE id = ?", {id});
  EXPECT_TRUE(common::verifyPassword(rs["clave"].str(), "Vieja.Clave1"));
  EXPECT_EQ(linkageBd().clave.trimmed(), "Vieja.Clave1");
  // session() was not called, so the connection text is still the test database's own. The failed
  // change returns before any session record is touched.
  EXPECT_EQ(data::parseConnectionText(conexionAdo().str()).password,
            teskal::testing::TestDatabase::password());
}

TEST_F(PasswordChangeTest, AFailedUndoIsReportedWithTheStandardMessage) {
  const std::string id = uniqueId("sin");
  createUser(id, "Sin Cuenta", "U", 0, "", "Vieja.Clave1", false);
  linkageUsuario().usuario = id;
  // The account step fails (no account), and the row cannot get its hash back:
  // the undo is the update that leaves modif_usuario as it is.
  root().execute(
      "CREATE TRIGGER usuarios_sin_deshacer BEFORE UPDATE ON usuarios FOR EACH ROW "
      "IF NEW.modif_usuario <=> OLD.modif_usuario THEN SIGNAL SQLSTATE '45000'; END IF");

  auto f = change("Vieja.Clave1", "Nueva.Clave2", "Nueva.Clave2");
  // Dropped before the first ASSERT, which would leave the test at once and the trigger on the
  // table for the tests after it.
  root().execute("DROP TRIGGER usuarios_sin_deshacer");

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // The method name is shown by its first 20 characters: "CALL SP_CAMBIAR_CLAVE" has 21 and loses
  // its last E. rfind from position 0 only asks whether the text starts this way, as the server's
  // words follow.
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método CALL SP_CAMBIAR_CLAV-  Error Id. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
}

TEST_F(PasswordChangeTest, ANewPasswordCountsItsFirstTwentyCharacters) {
  session("Vieja.Clave1");
  const std::string veinte = "abcdefghij0123456789";

  // 23 characters go into both boxes; the row's hash and the account's password must both come
  // from the first 20.
  change("Vieja.Clave1", veinte + "xyz", veinte + "xyz");

  EXPECT_TRUE(common::verifyPassword(storedHash(), veinte));
  EXPECT_TRUE(canConnect(id_, cuenta(veinte)));
  EXPECT_EQ(linkageBd().clave.str(), cuenta(veinte));
}

}  // namespace
