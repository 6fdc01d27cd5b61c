// The production entries' and consumptions' summaries, run headless on year
// 2023.
#include "erp/reports/inventario/inventario_movimientos_fixture.h"
#include "reporting/inventario/inventario.h"

namespace teskal::erp::reports::testing {
namespace {

class InventarioProduccionTest : public InventarioMovimientosBase {};

TEST_F(InventarioProduccionTest, WhatProductionEnteredByWarehouse) {
  for (const bool codigo : {true, false}) {
    SCOPED_TRACE(codigo);
    dejarOrden(codigo);  // the title reads the order without offering it
    // Across the year end: only 2023's tables.
    panel("Resumen Entradas de Producción", "2023/05/01", "2024/01/31");
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l = compararConDorado("prodresep");
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\PRODRESEP.KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2023/05/01|2024/01/31|");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
    EXPECT_EQ(l[3], "|bodega|0001|Central" + std::string(93, ' ') + "|");
    // 2.5 units print as 2; the name cut at 35; the unit cost 10.00.
    EXPECT_EQ(l[4], "|detalle|P1                  |Gaseosa cola en lata de trescientos|Lata" +
                        std::string(16, ' ') + "|" + derecha("2", 15) + "|" + derecha("10.00", 18) +
                        "|" + derecha("25.00", 21) + "|");
    EXPECT_EQ(l[5], "|totbod|Central" + std::string(93, ' ') + "|" + derecha("2", 15) + "|" +
                        derecha("25.00", 21) + "|");
    EXPECT_EQ(l[6], "|bodega|0007|Planta" + std::string(94, ' ') + "|");
    EXPECT_EQ(l[8].substr(0, 14), "|totbod|Planta");
  }
}

TEST_F(InventarioProduccionTest, WhatProductionConsumedByWarehouse) {
  dejarOrden(true);
  panel("Resumen Consumos en Producción", "2023/05/01", "2023/05/31");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  const auto l = compararConDorado("prodressp");
  ASSERT_EQ(l.size(), 10u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\PRODRESSP.KWX");
  // Flour coming back into the central warehouse: its magnitude, in the
  // line and in the total alike.
  EXPECT_EQ(l[4].substr(87),
            derecha("0.5000", 20) + "|" + derecha("10.00", 18) + "|" + derecha("5.00", 21) + "|");
  EXPECT_EQ(l[5].substr(109), derecha("0.5000", 20) + "|" + derecha("5.00", 21) + "|");
  // The plant: 2.1234 and 2.1299 consumed, 4.2400 in all (cut at each
  // addition); the costs exact.
  EXPECT_EQ(l[6], "|bodega|0007|Planta" + std::string(94, ' ') + "|");
  EXPECT_EQ(l[7].substr(87, 21), derecha("2.1234", 20) + "|");
  EXPECT_EQ(l[8].substr(87, 21), derecha("2.1299", 20) + "|");
  EXPECT_EQ(l[9].substr(109), derecha("4.2400", 20) + "|" + derecha("23.36", 21) + "|");
  // No rows: the message, nothing started.
  panel("Resumen Consumos en Producción", "2023/06/01", "2023/06/30");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_TRUE(archivos().empty());
}

TEST_F(InventarioProduccionTest, AFirstGroupOfWarehouseZeroHasNoHeadingAndNoName) {
  const std::string cab = cabeza("EP", "3", "2023-06-10");
  linea(cab, {"T1", 0, "4", "2.5", "10"});
  linea(cab, {"T1", 7, "1", "2.5", "2.5"});
  dejarOrden(true);
  panel("Resumen Entradas de Producción", "2023/06/01", "2023/06/30");
  f->generar();
  const auto l = datos();
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[3].substr(0, 12), "|detalle|T1 ");
  EXPECT_EQ(l[4], "|totbod|" + std::string(100, ' ') + "|" + derecha("4", 15) + "|" +
                      derecha("10.00", 21) + "|");
  EXPECT_EQ(l[5].substr(0, 13), "|bodega|0007|");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
