// The product summary over a warehouse range and the consolidated inventory
// statement, run headless on year 2023, with their routines' rows.
#include "reporting/inventario/inventario.h"
#include "erp/reports/inventario/inventario_movimientos_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class InventarioJuegoTest : public InventarioMovimientosBase {
 protected:
  void juego(bool grupos, bool exporta, const char* familia = nullptr) {
    panel("Juego de Inventarios Consolidado", "2023/02/01", "2023/12/31");
    forms::headless::chooseIndex(*f, "CboFam", 0);  // the blank entry
    if (familia) elegir("CboFam", familia);
    marcar(*f, "ChkGrupos", grupos);
    marcar(*f, "ChkExporta", exporta);
  }
};

TEST_F(InventarioJuegoTest, TheRoutinesRowsOpeningPeriodAndClosing) {
  // P1 over every warehouse: 120 before February, the period's entries and
  // issues (the cancelled voucher and the quotation out; the invoiced delivery
  // note counts, its goods left with it), the closing; the transfer's two
  // sides apart.
  EXPECT_EQ(filas("CALL sp_reporte_juegoinv(7, '2023/02/01', '2023/12/31', 'beb', 'gas', '')"),
            (std::vector<std::string>{
                "BEB~Bebidas~GAS~Gaseosas~S1~Lata~P1~Gaseosa cola en lata de trescientos "
                "cincuenta mililitros~Lata~9.49~120.0000~1100.00~19.5050~215.05~60.0000~560.00~"
                "79.5050~755.05"}));
  const auto m1 =
      filas("CALL sp_reporte_invprodjuegoinv(7, '2023/01/01', '2023/12/31', 'veh', '', '', 0, 0)");
  ASSERT_EQ(m1.size(), 1u);
  // Three in, one sold; the transfer in and out within the range.
  EXPECT_EQ(m1[0],
            "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~Unidad~"
            "0.0000~0.00~3.0000~15000000.00~1.0000~5000000.00~1.0000~5000000.00~1.0000~"
            "5000000.00~2.0000~10000000.00");
  const auto norte =
      filas("CALL sp_reporte_invprodjuegoinv(7, '2023/01/01', '2023/12/31', 'veh', '', '', 3, 3)");
  ASSERT_EQ(norte.size(), 1u);
  EXPECT_EQ(norte[0].substr(norte[0].rfind("~", norte[0].rfind("~") - 1)), "~1.0000~5000000.00");
}

TEST_F(InventarioJuegoTest, TheSummaryConsolidatingWarehouses) {
  struct Caso {
    const char* suc;
    const char* cen;
    const char* filtros;
  };
  const Caso casos[] = {
      {"", "", "|   0|   0|"},
      {"0003", "", "|0003|9999|"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.filtros);
    panel("Resumen Inventario de Productos Consolida Bodegas", "2023/02/01", "2023/12/31");
    forms::headless::chooseIndex(*f, "CboFam", 0);  // the blank entry
    if (*c.suc) elegir("CboSuc", c.suc);
    if (*c.cen) elegir("CboCen", c.cen);
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l =
        c.suc[0] ? datos() : compararConDorado("invresumprodcons", "/ORUX:1000,1000,14000,10000");
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVRESUMPRODCONS.KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|2023/02/01|2023/12/31|");
    EXPECT_EQ(l[2], "|filtros|" + std::string(20, ' ') + "|" + std::string(20, ' ') + "|" +
                        std::string(20, ' ') + c.filtros);
    EXPECT_EQ(l[3].size(), 327u);
  }
  // A family in capitals: sent in lower case, shown as chosen; the name cut at 35.
  panel("Resumen Inventario de Productos Consolida Bodegas", "2023/01/01", "2023/12/31");
  elegir("CboFam", "VEH");
  f->generar();
  const auto l = datos();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[2].substr(0, 30), "|filtros|VEH                 |");
  EXPECT_EQ(l[3].substr(0, 66),
            "|detalle|M1                  |Motocicleta de trabajo con motor de|");
  EXPECT_EQ(l[3].substr(87, 40), derecha("0.000", 19) + "|" + derecha("0.000", 19) + "|");
  EXPECT_EQ(l[3].substr(127, 40), derecha("3.000", 19) + "|" + derecha("15,000,000.000", 19) + "|");
  // The twin title does nothing: no file, no message, nothing started.
  camposInformes().titulo = "Resumen Inventario de Productos Discrimina Bodegas";
  camposInformes().esTitulo = true;
  f->generar();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
}

TEST_F(InventarioJuegoTest, TheStatementsLayoutsHeadingsAndClosings) {
  juego(true, false);
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  auto l = compararConDorado("invjuegoinv_grupos", "/ORUX:1000,1000,14000,10000");
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVJUEGOINV.KWX");
  // P6 without family first: no heading; the closings that follow carry
  // blank names; then the headings of the first family in order.
  std::vector<std::string> secciones;
  for (const auto& x : l) secciones.push_back(x.substr(0, x.find('|', 1) + 1));
  EXPECT_EQ(std::vector<std::string>(secciones.begin() + 2, secciones.begin() + 9),
            (std::vector<std::string>{"|detalle|", "|totsub|", "|totgru|", "|totfam|", "|familia|",
                                      "|grupo|", "|subgrupo|"}));
  EXPECT_EQ(l[3], "|totsub|" + std::string(100, ' ') + "|" + std::string(10, ' ') + "|" +
                      std::string(10, ' ') + "|");
  EXPECT_EQ(std::vector<std::string>(secciones.end() - 3, secciones.end()),
            (std::vector<std::string>{"|totsub|", "|totgru|", "|totfam|"}));
  EXPECT_EQ(l[2].size(), 267u);
  // Without grouping: details only; exported: flat rows, the name whole.
  juego(false, false);
  f->generar();
  l = compararConDorado("invjuegoinv", "/ORUX:1000,1000,14000,10000");
  EXPECT_EQ(con(l, "|detalle|").size(), l.size() - 2);
  juego(true, true);
  f->generar();
  l = compararConDorado("invjuegoinve", "/ORUX:1000,1000,14000,10000");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVJUEGOINVE.KWX");
  EXPECT_EQ(con(l, "|detalle|").size(), l.size() - 2);
  const auto m1 = con(l, "|detalle|VEH");
  ASSERT_EQ(m1.size(), 1u);
  EXPECT_EQ(m1[0].size(), 698u);
  EXPECT_NE(m1[0].find("Motocicleta de trabajo con motor de ciento cincuenta cent\xEDmetros c\xFA"
                       "bicos"),
            std::string::npos);
  // No rows: the message.
  juego(true, false, "MIN");
  forms::headless::pickDate(*f, "DTPicker2", "2023/01/05");
  forms::headless::pickDate(*f, "DTPicker1", "2023/01/01");
  root().execute("UPDATE mae_productos SET art_controlex = 0 WHERE art_fam = 'MIN'");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  EXPECT_TRUE(archivos().empty());
}

}  // namespace
}  // namespace teskal::erp::reports::testing
