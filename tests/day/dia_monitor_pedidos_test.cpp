// The day of the dispatch clerk: from Ventas, the order monitor lists the
// demo company's orders to deliver today; the order ready for dispatch is
// advanced, which makes its delivery note of the order's lines; the note is
// printed and the order viewed with its lines.
#include <gtest/gtest.h>

#include <string>

#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::dia {
namespace {

class DiaMonitorPedidosTest : public DiaTest {};

TEST_F(DiaMonitorPedidosTest, AnOrderReadyToDispatchGetsItsDeliveryNote) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  h.script("FRMVERPED1", [](Form& v) {
    EXPECT_EQ(v.text("TxtComp").text(), "PD    2");
    EXPECT_EQ(v.grid("TABMOV").rows(), 3);
    EXPECT_EQ(v.label("LblEntEmp").caption(), "Bodega Sur");
  });
  h.script("FRMMONITORPED", [this](Form& f) {
    const auto& g = f.grid("TABMOV");
    std::string listado;
    int fila = 0;
    for (int r = 1; r < g.rows(); ++r) {
      listado += g.textMatrix(r, 1) + g.textMatrix(r, 2) + ":" + g.textMatrix(r, 8) + " ";
      if (g.textMatrix(r, 2) == "2") fila = r;
    }
    EXPECT_EQ(listado, "PD1: PD2:Listo PD22: PD3:Entrega ");
    ASSERT_GT(fila, 0);
    const std::size_t antes = h.messages.size();
    hl::clickCell(f, "TABMOV", fila, 2);
    hl::click(f, "CMD-SALVAR");
    ASSERT_EQ(mensajes(antes), "");
    EXPECT_EQ(g.textMatrix(fila, 8), "Despach");
    EXPECT_EQ(g.textMatrix(fila, 19), "RM");
    const std::string numero = g.textMatrix(fila, 18);
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', cab_estado_fab, cab_num_rem) FROM movinv_cab_" + anio() +
                    " WHERE cab_id = 9402"),
              "Despach|RM    " + numero + std::string(18 - numero.size(), ' '));
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', CAST(d.det_cantidad AS SIGNED)) "
                    "ORDER BY d.det_id) FROM movinv_det_" +
                        anio() + " d JOIN movinv_cab_" + anio() +
                        " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'RM' AND c.cab_num = ?",
                    {numero}),
              "AS-001:-3,PA-001:-1");
    teskal::testing::elegirDelMenuEmergente(h, f, "TABMOV", "MnuImp");
    ASSERT_EQ(h.messages.size(), antes + 1) << mensajes(antes);
    EXPECT_EQ(h.messages.back().text.rfind("Se imprimirá la remisión No. RM    - " + numero, 0),
              0u);
    teskal::testing::elegirDelMenuEmergente(h, f, "TABMOV", "MnuVer");
    EXPECT_EQ(h.count("FRMVERPED1"), 1);
  });
  auto ven =
      escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBPED");  // the orders class shows the monitor
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-MONITOR");
  ASSERT_EQ(h.count("FRMMONITORPED"), 1) << mensajes();
  EXPECT_EQ(h.pendingScripts(), 0);
}

}  // namespace
}  // namespace teskal::dia
