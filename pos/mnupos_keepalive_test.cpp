// The keep-alive's answer on the sale screen, with the server's routine
// replaced by stand-ins of a fixed day and of no row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pos/mnupos.h"
#include "pos/pos_test_support.h"

using namespace teskal;
using forms::headless::tick;

namespace {

class PosKeepAliveTest : public pos::testing::PosTest {
 protected:
  void TearDown() override {
    restoreRoutines({"sp_keepalive_pos"});
    // The third parties' view as the schema defines it.
    std::ifstream in(std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "views" /
                     "vterceros.sql");
    std::stringstream vista;
    vista << in.rdbuf();
    root().execute(vista.str().substr(vista.str().find("CREATE")));
    root().execute("DROP FUNCTION IF EXISTS f_vterceros_falla");
    root().execute("CALL SP_DERECHOS_SESION()");
    PosTest::TearDown();
  }
  void standIn(const std::string& select) {
    root().execute("CREATE OR REPLACE PROCEDURE sp_keepalive_pos() SQL SECURITY INVOKER " + select);
    root().execute("CALL SP_DERECHOS_SESION()");
  }
};

TEST_F(PosKeepAliveTest, EachTickShowsTheServersDayAndANoRowAnswerChangesNothing) {
  escribir(registro());
  cajero(uniqueId("ana"), "A");
  h.script("FRMBASEDIA", [](forms::Form&) {});
  auto f = std::make_shared<pos::MNUPOS>();
  h.show(f);
  ASSERT_TRUE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);

  standIn(
      "SELECT 1 AS activa, '2024-03-15 09:30:05' AS ahora, '2024/03/15' AS fecha_hoy, "
      "'viernes 15/03/2024 09:30' AS msk_hoy");
  tick(*f, "TIMER2");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->text("TxtFecha").text(), "20240315");
  EXPECT_EQ(f->text("TxtFecha").displayText(), "2024/03/15");
  EXPECT_EQ(f->text("TxtFechaHoy").text(), "viernes 15/03/2024 09:30");
  EXPECT_EQ(f->ahora(), "2024-03-15 09:30:05");

  // A tick while the cashier is in a dialog runs all the same.
  standIn(
      "SELECT 1 AS activa, '2024-03-16 08:00:00' AS ahora, '2024/03/16' AS fecha_hoy, "
      "'sábado 16/03/2024 08:00' AS msk_hoy");
  std::string enElDialogo;
  h.script("FRMEFECTIVO", [&](forms::Form& d) {
    tick(*f, "TIMER2");
    enElDialogo = f->text("TxtFecha").text();
    d.close();
  });
  forms::headless::click(*f, "CMD-EFECTIVO");
  EXPECT_EQ(enElDialogo, "20240316");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->ahora(), "2024-03-16 08:00:00");

  // And while the cashier reads one of the screen's own messages.
  standIn(
      "SELECT 1 AS activa, '2024-03-17 07:45:00' AS ahora, '2024/03/17' AS fecha_hoy, "
      "'domingo 17/03/2024 07:45' AS msk_hoy");
  std::string enElMensaje;
  h.onMessage = [&](const forms::headless::Message&) {
    tick(*f, "TIMER2");
    enElMensaje = f->text("TxtFecha").text();
  };
  forms::headless::click(*f, "CMD-DESCUENTO");
  h.onMessage = nullptr;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un producto ya ingresado para aplicar descuento");
  EXPECT_EQ(enElMensaje, "20240317");
  EXPECT_EQ(f->ahora(), "2024-03-17 07:45:00");
  h.messages.clear();
  standIn(
      "SELECT 1 AS activa, '2024-03-15 09:30:05' AS ahora, '2024/03/15' AS fecha_hoy, "
      "'viernes 15/03/2024 09:30' AS msk_hoy");
  tick(*f, "TIMER2");

  standIn("SELECT 1 AS activa, '' AS ahora, '' AS fecha_hoy, '' AS msk_hoy FROM DUAL WHERE FALSE");
  tick(*f, "TIMER2");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->text("TxtFecha").text(), "20240315");
  EXPECT_EQ(f->text("TxtFechaHoy").text(), "viernes 15/03/2024 09:30");
  EXPECT_EQ(f->ahora(), "2024-03-15 09:30:05");

  // Short code 1 and a missing table pass silently; any other failure the
  // server reports is told and closes the screen, its settings no longer
  // loaded.
  const struct {
    const char* cuerpo;
    bool cierra;
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", false},
      // The cashier reads no table it has no grant on: the server's answer
      // for a table that does not exist, raised.
      {"SIGNAL SQLSTATE '42S02' SET MYSQL_ERRNO = 1146, MESSAGE_TEXT = 'no existe'", false},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuerpo);
    standIn(std::string("BEGIN ") + c.cuerpo + "; END");
    h.messages.clear();
    tick(*f, "TIMER2");
    if (!c.cierra) {
      tick(*f, "TIMER2");
      EXPECT_TRUE(f->isOpen());
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      continue;
    }
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(f->cargado(), 'N');
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
              "mantenimiento");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  }
}

// The answer's columns are read in turn under their own names, `activa`
// first: a row without one is a failure the component reports, told under
// that name, and the screen closes.
TEST_F(PosKeepAliveTest, AnAnswerWithoutItsFirstColumnIsToldUnderItsName) {
  escribir(registro());
  cajero(uniqueId("ana"), "A");
  h.script("FRMBASEDIA", [](forms::Form&) {});
  auto f = std::make_shared<pos::MNUPOS>();
  h.show(f);
  ASSERT_TRUE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);
  standIn(
      "SELECT '2024-03-15 09:30:05' AS ahora, '2024/03/15' AS fecha_hoy, "
      "'viernes 15/03/2024 09:30' AS msk_hoy");
  tick(*f, "TIMER2");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método activa              -  Error Id.", 0),
      0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_NE(f->text("TxtFecha").text(), "20240315") << "nothing of the row taken";
}

// A click on the screen reads the seller's name again; its failures as the
// screen's procedures take them.
TEST_F(PosKeepAliveTest, AClickReadsTheSellersNameAndAServerFailureClosesTheScreen) {
  escribir(registro());
  cajero(uniqueId("ana"), "A");
  h.script("FRMBASEDIA", [](forms::Form&) {});
  auto f = std::make_shared<pos::MNUPOS>();
  h.show(f);
  ASSERT_TRUE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();

  // A missing view passes silently.
  root().execute("DROP VIEW vterceros");
  forms::headless::click(*f, "");
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;

  root().execute(
      "CREATE OR REPLACE FUNCTION f_vterceros_falla() RETURNS INT BEGIN SIGNAL SQLSTATE "
      "'45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'; RETURN 0; END");
  root().execute(
      "CREATE OR REPLACE VIEW vterceros AS SELECT t.*, '' AS mun_nombre, '' AS dep_nombre "
      "FROM (SELECT f_vterceros_falla() AS falla) z JOIN mae_terceros t");
  forms::headless::click(*f, "");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(f->cargado(), 'N');
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método vterceros           -  Error Id. Servidor en "
            "mantenimiento");
}

}  // namespace
