#include "common/comprobante/mes_bloqueado.h"

#include <gtest/gtest.h>

#include <string>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/routines.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal;

struct FRMLISTA : forms::Form {
  FRMLISTA() : Form("FRMLISTA") { add<forms::Label>("txtMensaje"); }
};

class MesBloqueadoTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    c.execute("DELETE FROM movctb_bloqueo");
    // Company 1: March 2024 locked, 2023 closed; company 2 locks April 2024.
    c.execute(
        "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar, blq_cie) VALUES "
        "(1, 2024, 1, 0), (1, 2023, 0, 1)");
    c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_abr) VALUES (2, 2024, 1)");
    linkageEmpresa().codigo = 1u;
  }
  void TearDown() override { teskal::testing::restoreRoutines(c, {"teskalfbloqueo"}); }

  data::Connection c{connectionText()};
  forms::headless::Headless h;
  std::shared_ptr<FRMLISTA> f = h.open<FRMLISTA>();
};

// The session's company is the one asked about; each answer replaces the last.
TEST_F(MesBloqueadoTest, AnswersForTheSessionsCompany) {
  struct Caso {
    int ano, mes;
    bool antes, bloqueado;
  } casos[] = {
      {2024, 3, false, true},  // the month's flag
      {2024, 4, true, false},  // another company's lock
      {2023, 7, false, true},  // a closed year, any month
      {2022, 3, true, false},  // no lock row: open
  };
  for (const Caso& k : casos) {
    bool bloqueado = k.antes;
    EXPECT_TRUE(common::consultarPeriodo(*f, c, k.ano, k.mes, bloqueado));
    EXPECT_EQ(bloqueado, k.bloqueado) << k.ano << "/" << k.mes;
  }
  linkageEmpresa().codigo = 2u;
  bool bloqueado = false;
  EXPECT_TRUE(common::consultarPeriodo(*f, c, 2024, 4, bloqueado));
  EXPECT_TRUE(bloqueado);
  EXPECT_TRUE(h.messages.empty());
}

// A failed question keeps the answer the form had, locked or open: a warning
// is passed over, a missing table is said on the message line, any other
// fault is shown under its step.
TEST_F(MesBloqueadoTest, AFailedQuestionLeavesTheAnswerAsItWas) {
  const struct {
    const char* falla;
    bool sigue;
    const char* linea;
    const char* mensaje;  // how the shown message begins; null: none
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", true, "", nullptr},
      {"SIGNAL SQLSTATE '42S02' SET MYSQL_ERRNO = 1146, MESSAGE_TEXT = 'falta'", false,
       "Año Sin Tablas de Movimiento", nullptr},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin bloqueos'", false, "",
       "Se generó error en el Método Abre RS"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.falla);
    c.execute(
        "CREATE OR REPLACE FUNCTION teskalfbloqueo(p_empresa INT, p_ano INT, p_mes INT) RETURNS "
        "TINYINT READS SQL DATA SQL SECURITY INVOKER BEGIN " +
        std::string(k.falla) + "; RETURN 1; END");
    for (const bool antes : {false, true}) {
      h.messages.clear();
      auto g = h.open<FRMLISTA>();
      bool bloqueado = antes;
      EXPECT_EQ(common::consultarPeriodo(*g, c, 2024, 3, bloqueado), k.sigue);
      EXPECT_EQ(bloqueado, antes);
      EXPECT_EQ(g->label("txtMensaje").caption(), k.linea);
      if (!k.mensaje) {
        EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
        continue;
      }
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind(k.mensaje, 0), 0u) << h.messages[0].text;
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    }
  }
}

}  // namespace
