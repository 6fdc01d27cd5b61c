// The keep-alive's answer on the sale screen, with the server's routine
// replaced by stand-ins of a fixed day and of no row.
#include <gtest/gtest.h>

#include "pos/mnupos.h"
#include "pos/pos_test_support.h"

using namespace teskal;
using forms::headless::tick;

namespace {

class PosKeepAliveTest : public pos::testing::PosTest {
 protected:
  void TearDown() override {
    restoreRoutines({"sp_keepalive_pos"});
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
  EXPECT_EQ(f->text("TxtFechaHoy").text(), "viernes 15/03/2024 09:30");
  EXPECT_EQ(f->ahora(), "2024-03-15 09:30:05");

  standIn("SELECT 1 AS activa, '' AS ahora, '' AS fecha_hoy, '' AS msk_hoy FROM DUAL WHERE FALSE");
  tick(*f, "TIMER2");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->text("TxtFecha").text(), "20240315");
  EXPECT_EQ(f->text("TxtFechaHoy").text(), "viernes 15/03/2024 09:30");
  EXPECT_EQ(f->ahora(), "2024-03-15 09:30:05");

  // A failing keep-alive is told once and leaves the screen open.
  root().execute("DROP PROCEDURE sp_keepalive_pos");
  tick(*f, "TIMER2");
  tick(*f, "TIMER2");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("KeepAlive"), std::string::npos) << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
}

}  // namespace
