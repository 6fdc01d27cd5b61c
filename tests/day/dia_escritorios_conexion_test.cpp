// The module desks the main menu opens keep their connection alive on their
// timer: a fault found on this side is told with its error record and the
// desk stays, working on at its next tick; a connection the server drops is
// told as the server's failure and the desk ends.
#include <functional>

#include "tests/day/dia_fixture.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/routines.h"

namespace teskal::dia {
namespace {

class DiaEscritoriosConexionTest : public DiaTest {};

TEST_F(DiaEscritoriosConexionTest, AFaultOnThisSideKeepsTheDeskALostConnectionEndsIt) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const struct {
    const char* escritorio;
    std::function<void()> abrir;
  } casos[] = {
      {"FRMINV", [&] { hl::click(*menu, "CMD-MOVINV"); }},
      {"FRMFAB", [&] { hl::click(*menu, "CMD-PRODUCCION"); }},
      {"FRMMOVCTB", [&] { hl::menu(*menu, "MNU-MOVCTB"); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escritorio);
    const auto antes = teskal::testing::conexionesAbiertas(root());
    c.abrir();
    auto desk = abierto(c.escritorio);
    ASSERT_TRUE(desk) << mensajes();
    h.messages.clear();
    {
      // The client library's own failure, the connection left as it was.
      teskal::testing::KeepAliveQueFalla keepAlive{root()};
      keepAlive.fallar("SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'");
      hl::tick(*desk, "KeepAlive");
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text,
                "Se generó error en el Método KeepAlive           -  Error No. 1 2000 "
                "-2147467259 -147467259 HY000 Falló la comunicación con el servidor de base de "
                "datos");
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
      EXPECT_EQ(h.messages[0].style, mb::kCritical);
      EXPECT_TRUE(desk->isOpen());
      EXPECT_TRUE(desk->timer("KeepAlive").enabled());
    }
    hl::tick(*desk, "KeepAlive");
    EXPECT_EQ(h.messages.size(), 1u) << h.messages.back().text;

    teskal::testing::terminarConexionesNuevas(root(), antes);
    hl::tick(*desk, "KeepAlive");
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[1].text.rfind(
                  "Se generó error en el Método KeepAlive           -  Error Id. ", 0),
              0u)
        << h.messages[1].text;
    EXPECT_FALSE(desk->isOpen());
  }
}

}  // namespace
}  // namespace teskal::dia
