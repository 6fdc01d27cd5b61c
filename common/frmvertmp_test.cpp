/*
 * Drives the dialog of recoverable captures on the headless backend against a test database. The
 * fixture fills tmp_cabeza and the shared session records the dialog works from, and each test
 * opens the dialog, clicks in TABMOV and looks at the record that carries the answer back. Those
 * records outlive a test, so SetUp sets the session ones again and the tests set the answer
 * records they check.
 */
#include "common/frmvertmp.h"

#include <gtest/gtest.h>

#include <string>

#include "common/capture_records.h"
#include "common/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/test_database.h"

namespace teskal::common {
namespace {

using forms::headless::Headless;
namespace headless = forms::headless;

class Frmvertmp : public teskal::testing::DatabaseTest {
 protected:
  // Five captures, of which two belong to company 1, user ana and module conta. The others differ
  // in one point each, user, company or module, so a missing filter shows up as an extra row.
  void SetUp() override {
    c.open(connectionText());
    c.execute("DELETE FROM tmp_cabeza");
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ana";
    linkageFormatoFec().orden = "AMD";
    primera = captura(1, "ana", "conta", "CE", "2024-03-27");
    segunda = captura(1, "ana", "conta", "NC", "2024-04-02");
    captura(1, "luis", "conta", "CE", "2024-04-02");
    captura(2, "ana", "conta", "CE", "2024-04-02");
    compra = captura(1, "ana", "cpr", "EA", "2024-05-01");
  }
  // Inserts a header with one detail line and answers the new id as text, the form in which the
  // grid's first column is compared.
  std::string captura(int empresa, const char* usuario, const char* modulo, const char* tipo,
                      const char* fecha) {
    c.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
        "tmp_fecha) VALUES (?, ?, ?, ?, '12', ?)",
        {empresa, modulo, usuario, tipo, fecha});
    const std::string id = std::to_string(c.lastIdentity());
    c.execute("INSERT INTO tmp_detalle (tmp_id, tmp_cta) VALUES (?, '1105')", {id});
    return id;
  }

  data::Connection c;
  std::string primera, segunda, compra;
};

TEST_F(Frmvertmp, ListsTheUsersAccountingCapturesAndGivesBackTheOneClicked) {
  Headless h;
  lkSalidaTempabierto().id = 0;
  auto f = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Contables);
  EXPECT_EQ(f->caption(), "Comprobantes Temporales Recuperables");
  const forms::Grid& g = f->grid("TABMOV");
  // Row 0 holds the headings, so three rows are the two captures of ana.
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(0, 2), "Número");
  EXPECT_EQ(g.textMatrix(1, 0), primera);
  EXPECT_EQ(g.textMatrix(1, 1), "CE");
  EXPECT_EQ(g.textMatrix(1, 3), "2024-03-27");
  EXPECT_EQ(g.textMatrix(2, 0), segunda);
  // Row 2 is segunda; picking the second row shows that the answer follows the click and not the
  // first row.
  headless::clickCell(*f, "TABMOV", 2, 1);
  headless::click(*f, "CMD-ACEPTAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(lkSalidaTempabierto().id.value(), std::stoull(segunda));
  // Looks at the record's raw text as well as its number: it must open with zeros.
  EXPECT_EQ(lkSalidaTempabierto().str().substr(0, 4), "0000");
}

TEST_F(Frmvertmp, AcceptingWithNoRowPickedGivesZeroAndClosingGivesNothing) {
  Headless h;
  // 999 is a mark no step of the test stores, so the 0 after accepting must have been written by
  // the dialog.
  lkSalidaTempabierto().id = 999;
  auto f = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Contables);
  headless::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(lkSalidaTempabierto().id.value(), 0u);

  lkSalidaTempabierto().id = 999;
  auto g = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Contables);
  headless::clickCell(*g, "TABMOV", 1, 0);
  // A row is picked but the dialog is closed from its box, so the mark must survive.
  headless::closeBox(*g);
  EXPECT_EQ(lkSalidaTempabierto().id.value(), 999u);
}

TEST_F(Frmvertmp, TheInventoryBuildListsItsCallersOriginAndAnswersInItsRecord) {
  Headless h;
  linkageFormatoFec().orden = "DMA";
  // The origin chosen by the caller matches the module of compra, the one "cpr" capture, giving
  // the heading and one row.
  lkSalidaTempabiertoInv().origen = "cpr";
  lkSalidaTempabiertoInv().id = 0;
  // Another mark: the accounting record must still hold 5 after the inventory answer goes to its
  // own record.
  lkSalidaTempabierto().id = 5;
  auto f = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Inventario);
  const forms::Grid& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, 0), compra);
  EXPECT_EQ(g.textMatrix(1, 3), "2024/05/01") << "a day-first date comes back year first";
  headless::clickCell(*f, "TABMOV", 1, 0);
  headless::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(lkSalidaTempabiertoInv().id.value(), std::stoull(compra));
  EXPECT_EQ(lkSalidaTempabierto().id.value(), 5u);
}

TEST_F(Frmvertmp, ADatabaseFailureIsReportedAndListsNothing) {
  Headless h;
  std::string mala = connectionText();
  // Puts a prefix before the database name, so the server is reached but the database does not
  // exist. The fixture's connection is already open and is not affected.
  mala.replace(mala.find("DATABASE="), 9, "DATABASE=no_existe_");
  conexionAdo().texto = mala;
  auto f = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Contables);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // The grid keeps its heading row alone.
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  // The last pointer set must be the default one, so a failure does not leave the user with a busy
  // pointer.
  EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
}

}  // namespace
}  // namespace teskal::common
