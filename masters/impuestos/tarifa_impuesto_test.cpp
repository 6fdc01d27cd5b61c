// The VAT and consumption-tax tariff forms on a fresh database: a tariff
// added, shown and changed with its accounts in each table, the answer to
// the masters browser, and a failed save.
#include "masters/impuestos/tarifa_impuesto.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/forms/item_fijo.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;

// Drives the tariff forms through the headless interface against a real database and checks three
// things: the stored row, the 87-character answer and the messages shown. The fixture empties the
// two rate tables and fills the request record, then opens a form; each test types, clicks and
// reads the row back through a separate helper. Tests that break the schema or add a trigger undo
// it before their first assertion, since a failed ASSERT leaves the test at once.
class TarifaImpuestoTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DELETE FROM mae_iva");
    root().execute("DELETE FROM mae_ico");
    linkageEmpresa().codigo = 1;
    variablesAEnviar().clear();
    // Filled with 'x' so that a form which failed to blank the answer on opening would be noticed.
    variablesExternas().assign(std::string(87, 'x'));
  }

  // Sets the request before opening, because the form copies it in its Opened event. The year 7
  // comes back as "0007" in the answer to a change.
  template <class F>
  std::shared_ptr<F> abrir(const std::string& modo, const std::string& codigo = "") {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = 7;
    return h.open<F>();
  }

  // The key column is fixed as cod, so this serves mae_iva and mae_ico but not mae_tributos, whose
  // key is codigo. CONCAT_WS skips NULLs but keeps empty texts: an empty account shows as two bars
  // together, a NULL one would vanish.
  std::string fila(const std::string& tabla, const std::string& columnas, const std::string& cod) {
    data::Recordset rs(
        root(),
        "SELECT CONCAT_WS('|', " + columnas + ") FROM " + tabla + " WHERE empresa = 1 AND cod = ?",
        {cod});
    return rs.eof() ? "<ninguna>" : rs[0].str();
  }
};

TEST_F(TarifaImpuestoTest, AVatTariffIsAddedWithItsFiveAccountsThenShownAndChanged) {
  auto f = abrir<FRMMAEIVA>("N");
  EXPECT_EQ(f->caption(), "Maestro de Tarifas IVA");
  // Already blank right after opening, before anything is saved.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  hl::type(*f, "TXT-COD", "19");
  hl::type(*f, "TXT-NOM", "IVA GENERAL");
  hl::type(*f, "TXT-POR", "19");
  hl::type(*f, "TXT-IVAGEN", "240801");
  hl::type(*f, "TXT-IVAREC", "240802");
  hl::type(*f, "TXT-IVADES", "240805");
  hl::type(*f, "TXT-IVADEV", "240810");
  hl::type(*f, "TXT-IVARETRS", "236701");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(fila("mae_iva", "nombre, por, puc_gen, puc_rec, puc_des, puc_dev, puc_rs", "19"),
            "IVA GENERAL|19.000|240801|240802|240805|240810|236701");
  // The answer holds the name from position 1, the code padded to 20 from 62, and from 83 the flag
  // followed by four digits of year.
  EXPECT_EQ(variablesExternas().sub(1, 11), "IVA GENERAL");
  EXPECT_EQ(variablesExternas().sub(62, 20), "19                  ");
  // A new record answers year 0000 even though the request carried 7.
  EXPECT_EQ(variablesExternas().sub(83, 5), "S0000");

  auto g = abrir<FRMMAEIVA>("E", "19");
  EXPECT_EQ(g->text("TXT-POR").text(), "19.000");
  EXPECT_EQ(g->text("TXT-IVARETRS").text(), "236701");
  EXPECT_TRUE(g->text("TXT-COD").readOnly());
  // The sign goes and the fourth decimal is cut, not rounded: -5.1239 is stored as 5.123, where
  // rounding would give 5.124.
  hl::type(*g, "TXT-POR", "-5.1239");
  // A cleared account is stored as an empty text, which the two adjacent bars below confirm.
  hl::type(*g, "TXT-IVADES", "");
  // Saves through the menu this time; it shares its handler with the button used above.
  hl::menu(*g, "MNU-SALVAR");
  EXPECT_EQ(fila("mae_iva", "por, puc_des, puc_gen", "19"), "5.123||240801");
  EXPECT_EQ(variablesExternas().sub(83, 5), "E0007");
}

TEST_F(TarifaImpuestoTest, TheMenuItemsHaveNoShortcutKeys) {
  // The braces open all three forms before the loop starts, so each one gets its keys while the
  // later ones are still open.
  for (auto f : {std::static_pointer_cast<forms::Form>(abrir<FRMMAEIVA>("N")),
                 std::static_pointer_cast<forms::Form>(abrir<FRMMAEICO>("N")),
                 std::static_pointer_cast<forms::Form>(abrir<FRMMAETRIBUTO>("N"))}) {
    hl::type(*f, "TXT-COD", "19");
    // Code and name are filled in so that a stray save would have something to store and would
    // show a message.
    hl::type(*f, "TXT-NOM", "IVA GENERAL");
    hl::keyDown(*f, 'S', forms::shift::kCtrl);
    hl::keyDown(*f, 'X', forms::shift::kCtrl);
    EXPECT_TRUE(f->isOpen()) << f->name();
    EXPECT_TRUE(h.messages.empty()) << f->name();
    hl::closeBox(*f);
  }
  EXPECT_EQ(fila("mae_iva", "nombre", "19"), "<ninguna>");
}

TEST_F(TarifaImpuestoTest, AConsumptionTaxTariffKeepsItsTwoAccountsApartFromVat) {
  // The same code 08 is placed in the VAT table first, so a save that reached the wrong table
  // would change this row.
  root().execute("INSERT INTO mae_iva (empresa, cod, nombre, por) VALUES (1, '08', 'IVA 8', 8)");
  auto f = abrir<FRMMAEICO>("N");
  EXPECT_EQ(f->caption(), "Maestro de Tarifas Impuesto Nacional al Consumo (INC)");
  EXPECT_FALSE(f->has("TXT-IVAREC"));
  hl::type(*f, "TXT-COD", "08");
  hl::type(*f, "TXT-NOM", "INC RESTAURANTES");
  hl::type(*f, "TXT-POR", "8");
  hl::type(*f, "TXT-IVAGEN", "246405");
  hl::type(*f, "TXT-IVADEV", "246410");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(fila("mae_ico", "nombre, por, puc_gen, puc_dev", "08"),
            "INC RESTAURANTES|8.000|246405|246410");
  EXPECT_EQ(fila("mae_iva", "nombre, por", "08"), "IVA 8|8.000");

  // A code no longer stored: nothing shown, the save adds it again.
  auto g = abrir<FRMMAEICO>("E", "09");
  EXPECT_FALSE(g->text("TXT-COD").readOnly());
  hl::menu(*g, "MNU-SALIR");
  // Leaving through the menu without saving hands back blanks.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
}

TEST_F(TarifaImpuestoTest, AnOtherTaxCarriesItsDianKindAndFiveAccounts) {
  // The fixture does not empty this table, so the test does it for itself.
  root().execute("DELETE FROM mae_tributos");
  auto f = abrir<FRMMAETRIBUTO>("N");
  auto& tipos = f->combo("cboTipoT");
  ASSERT_EQ(tipos.listCount(), 22) << "the DIAN tax kinds";
  EXPECT_EQ(tipos.style(), forms::ComboBox::Style::DropDown);
  EXPECT_EQ(tipos.listIndex(), -1);
  int fila = 0;
  // List items count from 1, so 0 can stand for not found. rfind with start 0 matches only at the
  // beginning of the text.
  for (int i = 1; i <= tipos.listCount(); ++i)
    if (tipos.item(i).rfind("(INC Bolsas) ", 0) == 0) fila = i;
  ASSERT_GT(fila, 0);
  // The text in 100 characters, a blank, the kind's id at 102-104.
  const std::string bolsas = tipos.item(fila);
  // Reads 101 to 104: the separating blank, then the id "22" padded to three.
  EXPECT_EQ(common::parteItem(bolsas, 101, 4), " 22 ") << bolsas;
  hl::type(*f, "TXT-COD", "BO");
  hl::type(*f, "TXT-NOM", "IMPUESTO A LAS BOLSAS");
  hl::choose(*f, "cboTipoT", bolsas);
  hl::type(*f, "TXT-POR", "0");
  hl::type(*f, "TXT-IVAGEN", "246801");
  hl::type(*f, "TXT-IVARETRS", "236501");
  hl::click(*f, "CMD-SALVAR");
  data::Recordset rs(root(),
                     "SELECT CONCAT_WS('|', nombre, ref, por, puc_gen, puc_ret) FROM mae_tributos "
                     "WHERE empresa = 1 AND codigo = 'BO'");
  ASSERT_FALSE(rs.eof());
  // The kind as its three positions give it, padded.
  EXPECT_EQ(rs[0].str(), "IMPUESTO A LAS BOLSAS|22 |0.000|246801|236501");
  EXPECT_EQ(variablesExternas().sub(83, 5), "S0000");

  auto g = abrir<FRMMAETRIBUTO>("E", "BO");
  // The stored "22 " has to lead back to the same list position that was chosen by its text.
  EXPECT_EQ(g->combo("cboTipoT").position(), fila);
  // The code is locked only: it keeps its place in the tab order and its colours.
  EXPECT_TRUE(g->text("TXT-COD").readOnly());
  EXPECT_TRUE(g->text("TXT-COD").tabStop());
  EXPECT_EQ(g->text("TXT-COD").backColor(), g->text("TXT-NOM").backColor());
  EXPECT_EQ(g->text("TXT-COD").foreColor(), g->text("TXT-NOM").foreColor());
  EXPECT_EQ(g->text("TXT-IVARETRS").text(), "236501");
  // Saved with nothing edited, so the UPDATE must still count one row for a record it matched but
  // did not change; otherwise the save would end in an error.
  hl::click(*g, "CMD-SALVAR");
  EXPECT_EQ(variablesExternas().sub(83, 5), "E0007");
}

// The tax-kind list names its failing step and goes on after a failure the
// server reported: the form opens, its list empty.
TEST_F(TarifaImpuestoTest, AFailedTaxKindListNamesItsStepAndTheFormOpens) {
  // Renaming a column makes the SELECT fail on the server, which is the kind of failure the list
  // may go on after.
  root().execute("ALTER TABLE ref_dian_tributos RENAME COLUMN descrip TO descrip_x");
  auto f = abrir<FRMMAETRIBUTO>("N");
  // Restored before the first ASSERT, so a failing check cannot leave the table altered for later
  // tests.
  root().execute("ALTER TABLE ref_dian_tributos RENAME COLUMN descrip_x TO descrip");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_TRUE(h.messages[0].text.starts_with("Se generó error en el Método SELECT "))
      << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->combo("cboTipoT").listCount(), 0);
}

// A display whose table is missing ends quietly: no message, the code left editable.
TEST_F(TarifaImpuestoTest, AnOtherTaxWhoseTableIsMissingIsShownQuietly) {
  root().execute("RENAME TABLE mae_tributos TO mae_tributos_x");
  auto f = abrir<FRMMAETRIBUTO>("E", "BO");
  root().execute("RENAME TABLE mae_tributos_x TO mae_tributos");
  // The silentMissingTable setting keeps this failure quiet, unlike the renamed column above,
  // which is told.
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
}

TEST_F(TarifaImpuestoTest, AFailedSaveIsToldAndKeepsWhatWasTyped) {
  // The trigger rejects the INSERT on the server, after the existence check has already run, so
  // the failure comes from inside the unit of work.
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_iva FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto f = abrir<FRMMAEIVA>("N");
  hl::type(*f, "TXT-COD", "05");
  hl::type(*f, "TXT-NOM", "IVA 5");
  hl::click(*f, "CMD-SALVAR");
  root().execute("DROP TRIGGER prueba_falla");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TXT-NOM").text(), "IVA 5");
  // The answer stays as opening left it, because the save returns before writing to it.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
}

}  // namespace
}  // namespace teskal::masters
