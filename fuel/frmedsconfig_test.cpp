// The provider settings dialog: a company's first row, its update with the
// secret kept sealed (a blank box keeps it), values cut of their trailing
// blanks, a value too long refused, the conversions' voucher types and
// warehouse; and the sale detail viewer's shell.
#include <gtest/gtest.h>

#include <string>

#include "fuel/eds_fixture.h"
#include "platform/os/secret_box.h"

namespace teskal::fuel::testing {
namespace {

class FrmedsconfigTest : public EdsTest {
 protected:
  std::shared_ptr<forms::Form> dialogo() {
    auto r = h.open("FRMEDSCONFIG", "FUELDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // Opens the sealed text as stored. One that cannot be opened gives a fixed text instead, so the
  // comparison fails with something readable.
  std::string secreto(int empresa) {
    return os::openSecret(
               valor("SELECT client_secret FROM eds_config WHERE empresa = ?", {empresa}))
        .value_or("(no abre)");
  }
};

TEST_F(FrmedsconfigTest, AFirstSaveAddsTheCompanysRowAndASecondUpdatesIt) {
  // The fixture gives company 1 a row; without it the save has to insert one, and the dialog shows
  // id 0.
  root().execute("DELETE FROM eds_config WHERE empresa = 1");
  auto f = dialogo();
  EXPECT_EQ(f->caption(), "Configuración IA");
  EXPECT_EQ(f->text("txtId").text(), "0");
  EXPECT_EQ(f->text("txtClientSecret").passwordChar(), '*');
  // The value has blanks on both sides and quotes inside: only the trailing blanks are lost, and
  // the quotes arrive intact because the value is bound as a parameter.
  hl::type(*f, "txtClientId", "  cliente 'nuevo'   ");
  hl::type(*f, "txtClientSecret", "clave-del-proveedor");
  hl::type(*f, "txtGrantType", "client_credentials");
  hl::type(*f, "txtScope", "sales");
  hl::type(*f, "txtBranchId", "EDS-9");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(valor("SELECT CONCAT(client_id, '|', grant_type, '|', scope, '|', branch_id) FROM "
                  "eds_config WHERE empresa = 1"),
            "  cliente 'nuevo'|client_credentials|sales|EDS-9");
  const std::string guardado = valor("SELECT client_secret FROM eds_config WHERE empresa = 1");
  // The column is looked at as stored: it must carry the seal, not contain the typed text
  // anywhere, and still open to exactly that text.
  EXPECT_TRUE(os::isSealed(guardado));
  EXPECT_EQ(guardado.find("clave-del-proveedor"), std::string::npos);
  EXPECT_EQ(secreto(1), "clave-del-proveedor");

  // Shown again: its id and values, never the secret; a blank box keeps it.
  const std::string id = valor("SELECT ID FROM eds_config WHERE empresa = 1");
  // Opened anew, so the values come from the database and not from the boxes of the closed form.
  f = dialogo();
  EXPECT_EQ(f->text("txtId").text(), id);
  EXPECT_EQ(f->text("txtScope").text(), "sales");
  EXPECT_EQ(f->text("txtClientSecret").text(), "");
  hl::type(*f, "txtScope", "sales products");
  hl::click(*f, "CMD-ACEPTAR");
  // One row with the same id shows that the second save updated the row instead of adding another.
  EXPECT_EQ(valor("SELECT CONCAT(COUNT(*), '|', MAX(ID), '|', MAX(scope)) FROM eds_config "
                  "WHERE empresa = 1"),
            "1|" + id + "|sales products");
  EXPECT_EQ(secreto(1), "clave-del-proveedor");
  // A new secret replaces it; the other company's row is untouched.
  f = dialogo();
  hl::type(*f, "txtClientSecret", "otra-clave");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(secreto(1), "otra-clave");
  // The fixture's values for company 2 are still there after three saves for company 1.
  EXPECT_EQ(secreto(2), "secreto-dos");
  EXPECT_EQ(valor("SELECT client_id FROM eds_config WHERE empresa = 2"), "cliente-dos");
}

TEST_F(FrmedsconfigTest, AValueTooLongIsStoredCutAndTheCloseBoxStoresNothing) {
  auto f = dialogo();
  // Typed but left through the close box, so the fixture's value has to survive.
  hl::type(*f, "txtBranchId", std::string(250, 'x'));
  hl::closeBox(*f);
  EXPECT_EQ(valor("SELECT branch_id FROM eds_config WHERE empresa = 1"), "EDS-1");
  // Its first 250 characters, without a message.
  f = dialogo();
  // 251 characters with a different one at each side of the limit: the y is number 250 and stays,
  // the z is number 251 and goes.
  hl::type(*f, "txtBranchId", std::string(249, 'x') + "yz");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(valor("SELECT branch_id FROM eds_config WHERE empresa = 1"),
            std::string(249, 'x') + "y");
}

TEST_F(FrmedsconfigTest, TheConversionsVoucherTypesAndWarehouse) {
  auto f = dialogo();
  EXPECT_EQ(f->text("txtBodega").text(), "0");
  hl::type(*f, "txtTipoFactura", "FV");
  hl::type(*f, "txtTipoRemision", "RM");
  hl::type(*f, "txtTipoSalida", "SA");
  hl::type(*f, "txtBodega", "3");
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_FALSE(f->isOpen());
  // The client id was not typed here. It survives because the dialog loaded it and wrote it back
  // together with the new values.
  EXPECT_EQ(valor("SELECT CONCAT(tipo_factura, '|', tipo_remision, '|', tipo_salida, '|', "
                  "bodega, '|', client_id) FROM eds_config WHERE empresa = 1"),
            "FV|RM|SA|3|cliente-uno");
  // A second dialog reads the stored values again, the warehouse as a number.
  auto otra = dialogo();
  EXPECT_EQ(otra->text("txtTipoSalida").text(), "SA");
  EXPECT_EQ(otra->text("txtBodega").value().toInt64(), 3);
}

// The viewer opens with only a heading cell and no rows of data, and closes without a message.
TEST_F(FrmedsconfigTest, TheDetailViewerIsAnEmptyShell) {
  auto r = h.open("FRMDETALLES", "FUELDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  const auto& g = r.form->grid("TABMOV");
  EXPECT_EQ(r.form->caption(), "Detalle de ...");
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(g.cols(), 1);
  EXPECT_EQ(g.textMatrix(0, 0), "Fila");
  hl::closeBox(*r.form);
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::fuel::testing
