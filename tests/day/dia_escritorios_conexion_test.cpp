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
  // The error record: kind, the short code 2000 and the status 80004005 as
  // their bytes (a blank where a byte shows nothing), the status in nine
  // digits with its sign on the last, status text and description at 256.
  const std::string falla =
      "Se generó error en el Método KeepAlive           -  Error No. 1 \u00D0  @ "
      "14746725yHY000" +
      std::string(251, ' ') + "Falló la comunicación con el servidor de base de datos";
  const std::string entero = falla + std::string(202, ' ');
  const std::string en512 = falla + std::string(124, ' ');  // the text built in 512
  const struct {
    const char* escritorio;
    std::function<void()> abrir;
    const std::string& texto;
  } casos[] = {
      {"FRMINV", [&] { hl::click(*menu, "CMD-MOVINV"); }, en512},
      {"FRMFAB", [&] { hl::click(*menu, "CMD-PRODUCCION"); }, en512},
      {"FRMMOVCTB", [&] { hl::menu(*menu, "MNU-MOVCTB"); }, entero},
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
      EXPECT_EQ(h.messages[0].text, c.texto);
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

// The browsers and the captures they open keep their own connection alive
// the same way: a fault found on this side is told (with the form's error
// record where it shows one) and the form stays; a connection the server
// drops is the component's failure, told with its description, and ends the
// form, except the sales browser, which opens a new one without a word.
TEST_F(DiaEscritoriosConexionTest, TheCapturesEndOnALostConnectionButNotOnAFaultOnThisSide) {
  const std::string falla = "Se generó error en el Método KeepAlive           -  Error No. ";
  const std::string registro = "1 \u00D0  @ 14746725yHY000" + std::string(251, ' ') +
                               "Falló la comunicación con el servidor de base de datos";
  const std::string entero = falla + registro + std::string(202, ' ');
  const std::string en512 = falla + registro + std::string(124, ' ');  // the text built in 512
  const std::string corto = falla + "2000 Falló la comunicación con el servidor de base de datos";
  const struct {
    const char* forma;
    const char* empresa;  // "": the demo's first
    const char* orden;
    const char* escritorio;
    const char* clase;
    const std::string& texto;  // of a fault found on this side
    bool cierra;
  } casos[] = {
      {"FRMVEN", "", "MNU-MOVFAC", "FRMVEN", "AMCBFAC", entero, false},
      {"FRMFACTURA", "", "MNU-MOVFAC", "FRMVEN", "AMCBFAC", entero, true},
      {"FRMPEDIDO", "", "MNU-MOVFAC", "FRMVEN", "AMCBPED", entero, true},
      {"FRMFACTURAAV", "11", "MNU-MOVFAC", "FRMVEN", "AMCBFAC", entero, true},
      {"FRMREMISIONAV", "11", "MNU-MOVFAC", "FRMVEN", "AMCBREM", entero, true},
      {"FRMMOVTES", "", "MNU-MOVTES", "FRMMOVTES", "AMCBRDC", en512, true},
      {"FRMRDC", "", "MNU-MOVTES", "FRMMOVTES", "AMCBRDC", corto, true},
      {"FRMCNG", "", "MNU-MOVTES", "FRMMOVTES", "AMCBCNG", entero, true},
      {"FRMCDE", "", "MNU-MOVTES", "FRMMOVTES", "AMCBCDE", corto, true},
      {"FRMCXP", "", "MNU-MOVTES", "FRMMOVTES", "AMCBCXP", corto, true},
      {"FRMENTRADA", "", "MNU-MOVINV", "FRMINV", "AMCBENT", entero, true},
      {"FRMSALIDA", "", "MNU-MOVINV", "FRMINV", "AMCBSAL", entero, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    auto menu = *c.empresa ? ingresarEn(c.empresa) : ingresarAlMenu();
    ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
    h.messages.clear();
    const bool esEscritorio = std::string(c.forma) == c.escritorio;
    auto antes = teskal::testing::conexionesAbiertas(root());
    const auto probar = [&](Form& f) {
      {
        teskal::testing::KeepAliveQueFalla keepAlive{root()};
        keepAlive.fallar("SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'");
        hl::tick(f, "KeepAlive");
        ASSERT_EQ(h.messages.size(), 1u) << mensajes();
        EXPECT_EQ(h.messages[0].text, c.texto);
        EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
        EXPECT_TRUE(f.isOpen());
      }
      hl::tick(f, "KeepAlive");
      EXPECT_EQ(h.messages.size(), 1u) << h.messages.back().text;

      teskal::testing::terminarConexionesNuevas(root(), antes);
      hl::tick(f, "KeepAlive");
      EXPECT_EQ(f.isOpen(), !c.cierra);
      if (!c.cierra) {
        EXPECT_EQ(h.messages.size(), 1u) << h.messages.back().text;
        hl::tick(f, "KeepAlive");
        EXPECT_EQ(h.messages.size(), 1u) << "on its new connection";
        return;
      }
      ASSERT_EQ(h.messages.size(), 2u);
      EXPECT_EQ(h.messages[1].text.rfind(
                    "Se generó error en el Método KeepAlive           -  Error Id. ", 0),
                0u)
          << h.messages[1].text;
    };
    if (esEscritorio) {
      auto d = escritorioEn(*menu, c.orden, c.escritorio, c.clase);
      ASSERT_TRUE(d) << mensajes();
      probar(*d);
      if (d->isOpen()) d->close();
    } else {
      h.script(c.forma, probar);
      auto d = escritorioEn(*menu, c.orden, c.escritorio, c.clase);
      ASSERT_TRUE(d) << mensajes();
      antes = teskal::testing::conexionesAbiertas(root());
      hl::click(*d, "CMD-NUEVO");
      EXPECT_EQ(h.count(c.forma), 1) << mensajes();
      if (d->isOpen()) d->close();
    }
    menu->close();
  }
}

}  // namespace
}  // namespace teskal::dia
