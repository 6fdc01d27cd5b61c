#include "common/comprobante/mes_bloqueado.h"

#include <gtest/gtest.h>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal;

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

  data::Connection c{connectionText()};
  forms::headless::Headless h;
};

// The session's company is the one asked about.
TEST_F(MesBloqueadoTest, AnswersForTheSessionsCompany) {
  struct Caso {
    int ano, mes;
    bool bloqueado;
  } casos[] = {
      {2024, 3, true},   // the month's flag
      {2024, 4, false},  // another company's lock
      {2023, 7, true},   // a closed year, any month
      {2022, 3, false},  // no row: open
  };
  for (const Caso& k : casos)
    EXPECT_EQ(common::mesBloqueado(c, k.ano, k.mes), k.bloqueado) << k.ano << "/" << k.mes;
  linkageEmpresa().codigo = 2u;
  EXPECT_TRUE(common::mesBloqueado(c, 2024, 4));
  EXPECT_TRUE(h.messages.empty());
}

// Not knowing is no licence to write into the month: a failed question is
// shown and answers closed.
TEST_F(MesBloqueadoTest, AFailedQuestionIsShownAndAnswersClosed) {
  c.execute("RENAME TABLE movctb_bloqueo TO movctb_bloqueo_fuera");
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() { c.execute("RENAME TABLE movctb_bloqueo_fuera TO movctb_bloqueo"); }
  } devuelve{c};
  EXPECT_TRUE(common::mesBloqueado(c, 2022, 3));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("CONSULTAR-PERIODO"), std::string::npos) << h.messages[0].text;
}

}  // namespace
