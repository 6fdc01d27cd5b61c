/*
 * Runs the window without a screen against a test database and checks what it lists and which id
 * it hands back. The fixture seeds five captures that differ in user, company and origin, so a
 * listing also shows what is left out. The tests preset the answer records, open the window, pick
 * a row or none, and then read those records.
 */
#include "common/comprobante/frmvertmp.h"

#include <gtest/gtest.h>

#include <string>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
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
  void SetUp() override {
    c.open(connectionText());
    c.execute("DELETE FROM tmp_cabeza");
    // The window opens its own connection from this text, so it must be set before any window is
    // opened.
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ana";
    linkageFormatoFec().orden = "AMD";
    // Only these two belong to ana, company 1 and conta. The next two miss by user and by company,
    // and the last by origin.
    primera = captura(1, "ana", "conta", "CE", "2024-03-27");
    segunda = captura(1, "ana", "conta", "NC", "2024-04-02");
    captura(1, "luis", "conta", "CE", "2024-04-02");
    captura(2, "ana", "conta", "CE", "2024-04-02");
    compra = captura(1, "ana", "cpr", "EA", "2024-05-01");
  }
  std::string captura(int empresa, const char* usuario, const char* modulo, const char* tipo,
                      const char* fecha) {
    c.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
        "tmp_fecha) VALUES (?, ?, ?, ?, '12', ?)",
        {empresa, modulo, usuario, tipo, fecha});
    // Taken before the detail insert, which needs it as its link and could itself change the last
    // identity.
    const std::string id = std::to_string(c.lastIdentity());
    // The line goes to the detail table of the capture's origin; the inventory test below relies
    // on a cpr capture without one there not being listed.
    if (std::string(modulo) == "cpr")
      c.execute("INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod) VALUES (?, 'P1')", {id});
    else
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
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(0, 2), "Número");
  EXPECT_EQ(g.textMatrix(1, 0), primera);
  EXPECT_EQ(g.textMatrix(1, 1), "CE");
  EXPECT_EQ(g.textMatrix(1, 3), "2024-03-27");
  EXPECT_EQ(g.textMatrix(2, 0), segunda);
  headless::clickCell(*f, "TABMOV", 2, 1);
  headless::click(*f, "CMD-ACEPTAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(lkSalidaTempabierto().id.value(), std::stoull(segunda));
  EXPECT_EQ(lkSalidaTempabierto().str().substr(0, 4), "0000");
}

// A row moved to with the arrow keys after a click is the one the window
// shows chosen, and the capture the button gives back.
TEST_F(Frmvertmp, TheRowMovedToWithTheKeysIsTheOneGivenBack) {
  Headless h;
  lkSalidaTempabierto().id = 0;
  auto f = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Contables);
  headless::clickCell(*f, "TABMOV", 1, 1);
  // Down moves the choice from row 1 to row 2, so the answer must be segunda and not the row
  // clicked.
  headless::press(*f, forms::vk::kDown);
  headless::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(lkSalidaTempabierto().id.value(), std::stoull(segunda));
}

TEST_F(Frmvertmp, AcceptingWithNoRowPickedGivesZeroAndClosingGivesNothing) {
  Headless h;
  // 999 is a marker: accepting must turn it to 0, while closing by the box, further down, must
  // leave it as it is.
  lkSalidaTempabierto().id = 999;
  auto f = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Contables);
  headless::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(lkSalidaTempabierto().id.value(), 0u);

  lkSalidaTempabierto().id = 999;
  auto g = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Contables);
  // A row is picked first, to show that picking alone writes nothing.
  headless::clickCell(*g, "TABMOV", 1, 0);
  headless::closeBox(*g);
  EXPECT_EQ(lkSalidaTempabierto().id.value(), 999u);
}

TEST_F(Frmvertmp, TheInventoryBuildListsItsCallersOriginAndAnswersInItsRecord) {
  Headless h;
  linkageFormatoFec().orden = "DMA";
  lkSalidaTempabiertoInv().origen = "cpr";
  lkSalidaTempabiertoInv().id = 0;
  // A marker in the accounting record, which the inventory build must leave at 5.
  lkSalidaTempabierto().id = 5;
  // Its supplier of 18 digits shows its last 14; a purchase with no line yet
  // and one whose lines are accounting ones are not captures to resume.
  c.execute(
      "UPDATE tmp_cabeza SET tmp_nit = 123456789012345678, tmp_hoy = '2024-05-01 10:20:30' "
      "WHERE tmp_id = ?",
      {compra});
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp) "
      "VALUES (1, 'cpr', 'ana', 'EA')");
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp) "
      "VALUES (1, 'cpr', 'ana', 'EB')");
  c.execute("INSERT INTO tmp_detalle (tmp_id, tmp_cta) VALUES (?, '1105')",
            {static_cast<long long>(c.lastIdentity())});
  auto f = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Inventario);
  const forms::Grid& g = f->grid("TABMOV");
  // The titles and compra; the two headers added above are left out.
  ASSERT_EQ(g.rows(), 2);
  ASSERT_EQ(g.cols(), 6);
  EXPECT_EQ(g.textMatrix(0, 4), "Tercero/Bodega");
  EXPECT_EQ(g.textMatrix(0, 5), "Fecha y Hora del registro");
  EXPECT_EQ(g.textMatrix(1, 0), compra);
  EXPECT_EQ(g.textMatrix(1, 3), "2024/05/01") << "a day-first date comes back year first";
  // The remainder by 10 to the 14th drops the leading 1234 of 123456789012345678.
  EXPECT_EQ(g.value(1, 4).toInt64(), 56789012345678LL);
  EXPECT_EQ(g.textMatrix(1, 5), "01/05/2024 10:20:30") << "as the connection gives it";
  headless::clickCell(*f, "TABMOV", 1, 0);
  headless::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(lkSalidaTempabiertoInv().id.value(), std::stoull(compra));
  EXPECT_EQ(lkSalidaTempabierto().id.value(), 5u);
}

TEST_F(Frmvertmp, ADatabaseFailureIsReportedAndListsNothing) {
  Headless h;
  std::string mala = connectionText();
  // Nine is the length of "DATABASE=", so the database name only gains a prefix and the rest of
  // the text stays as it was.
  mala.replace(mala.find("DATABASE="), 9, "DATABASE=no_existe_");
  conexionAdo().texto = mala;
  auto f = h.open<FRMVERTMP>(FRMVERTMP::Capturas::Contables);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  // The last pointer set must be the normal one, even when the failure comes before any row is
  // shown.
  EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
}

}  // namespace
}  // namespace teskal::common
