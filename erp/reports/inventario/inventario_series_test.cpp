// The serials moved in vouchers, the serials in stock and one serial's
// history, run headless on year 2023, with their routines' rows.
#include "erp/reports/inventario/inventario_movimientos_fixture.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "reporting/inventario/inventario.h"

namespace teskal::erp::reports::testing {
namespace {

class InventarioSeriesTest : public InventarioMovimientosBase {
 protected:
  void series(const char* titulo, bool exporta, bool codigo = true) {
    // The serials in stock take a cut-off date, the others a range.
    const bool corte = std::string_view(titulo) == "Series disponibles en Inventario";
    panel(titulo, "2023/01/01", corte ? nullptr : "2023/12/31");
    forms::headless::chooseIndex(*f, "CboFam", 0);  // the blank entry
    marcar(*f, "ChkExporta", exporta);
    forms::headless::click(*f, codigo ? "OptCodigo" : "OptNombre");
  }
};

TEST_F(InventarioSeriesTest, TheRoutinesRows) {
  // Moved: one row a serial of a line, one product and voucher together.
  EXPECT_EQ(filas("CALL sp_reporte_mov_series(7, '2023/01/01', '2023/12/31', '', '', '', '', "
                  "'', 'm1', 'c')"),
            (std::vector<std::string>{
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~EC~5~"
                "2023/02/10~800~Proveedora del Valle~1~3.0000~CHASIS9BWZZZ377VT004251ABCDEFGH~"
                "Andina~MT003~CH003~Negro~2021~2022",
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~EC~5~"
                "2023/02/10~800~Proveedora del Valle~1~3.0000~MOTO-001~Andina~MT001~CH001~Rojo~"
                "2022~2023",
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~EC~5~"
                "2023/02/10~800~Proveedora del Valle~1~3.0000~MOTO-002~Andina~MT002~CH002~Azul~"
                "2022~2023",
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~SA~5~"
                "2023/03/01~0~~1~-1.0000~MOTO-001~Andina~MT001~CH001~Rojo~2022~2023",
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~SA~5~"
                "2023/03/01~0~~3~1.0000~MOTO-001~Andina~MT001~CH001~Rojo~2022~2023",
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~FV~10~"
                "2023/04/15~900~Cliente Mayorista~1~-1.0000~MOTO-002~Andina~MT002~CH002~Azul~2022~"
                "2023"}));
  // A quote in the number is a number like any other.
  EXPECT_TRUE(filas("CALL sp_reporte_mov_series(7, '2023/01/01', '2023/12/31', '', '5'' or ''1', "
                    "'', '', '', '', 'c')")
                  .empty());
  // In stock at the end of March: the first moved north, the second still
  // central, the third; before the sale and at the year's end.
  EXPECT_EQ(filas("CALL sp_reporte_saldo_series(7, '2023/03/31', 'veh', '', '', '', 'c')"),
            (std::vector<std::string>{
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~1~1~"
                "CHASIS9BWZZZ377VT004251ABCDEFGH~Andina~MT003~CH003~Negro~2021~2022",
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~1~1~"
                "MOTO-002~Andina~MT002~CH002~Azul~2022~2023",
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~3~1~"
                "MOTO-001~Andina~MT001~CH001~Rojo~2022~2023"}));
  EXPECT_EQ(filas("CALL sp_reporte_saldo_series(7, '2023/12/31', '', '', '', 'm1', 'n')").size(),
            2u);
  EXPECT_TRUE(filas("CALL sp_reporte_saldo_series(7, '2023/01/31', '', '', '', '', 'c')").empty());
  // One serial's history, by its serial in any case; a blank one, nothing.
  EXPECT_EQ(filas("CALL sp_consulta_serie(7, 2023, 'moto-002')"),
            (std::vector<std::string>{
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~"
                "Andina~MT002~CH002~Azul~2022~2023~EC~5~2023/02/10",
                "M1~Motocicleta de trabajo con motor de ciento cincuenta centímetros cúbicos~"
                "Andina~MT002~CH002~Azul~2022~2023~FV~10~2023/04/15"}));
  EXPECT_TRUE(filas("CALL sp_consulta_serie(7, 2023, '')").empty());
}

TEST_F(InventarioSeriesTest, TheSerialsMovedInVouchers) {
  series("Series en Comprobantes", false);
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  auto l = compararConDorado("invseriesmv");
  ASSERT_GE(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVSERIESMV.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|2023/01/01|2023/12/31|");
  // One heading and three serials for the purchase; the transfer's two
  // lines are one group; every group closed.
  const auto vehiculos = con(l, "|producto|M1");
  ASSERT_EQ(vehiculos.size(), 3u);
  EXPECT_EQ(vehiculos[0],
            "|producto|M1                  |Motocicleta de trabajo con motor de cien|"
            "EC   |5                   |2023/02/10|            800|"
            "Proveedora del Valle                    |" +
                derecha("3.000", 19) + "|");
  EXPECT_EQ(vehiculos[1].substr(110, 16), std::string(15, ' ') + "|");
  EXPECT_EQ(vehiculos[0].size(), 187u);
  const auto detalle = con(l, "|detalle|");
  EXPECT_EQ(detalle[0],
            "|detalle|0001|CHASIS9BWZZZ377VT004251ABCDEFG|Andina              |"
            "MT003               |CH003               |Negro               |2021|2022|");
  EXPECT_EQ(detalle[0].size(), 139u);
  EXPECT_EQ(con(l, "|final|").size(), con(l, "|producto|").size());
  EXPECT_EQ(l.back(), "|final|M1                  |");
  // Exported: flat rows and one closing with a blank code.
  series("Series en Comprobantes", true);
  f->generar();
  l = compararConDorado("invseriesmve");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVSERIESMVE.KWX");
  EXPECT_TRUE(con(l, "|producto|").empty());
  EXPECT_EQ(l.back(), "|final|" + std::string(20, ' ') + "|");
  const auto traslado = con(l, "|detalle|SA   |5 ");
  ASSERT_EQ(traslado.size(), 2u);
  EXPECT_EQ(traslado[0].substr(47, 17), "0000000000000000|");
  EXPECT_EQ(traslado[1].substr(0, 9), "|detalle|");
  EXPECT_EQ(traslado[0].size(), 317u);
  // A voucher type and number, the product by name: the FV sale alone.
  series("Series en Comprobantes", false, false);
  elegir("CboTipoCom", "FV");
  forms::headless::type(*f, "TxtNumIni", "10");
  forms::headless::click(*f, "OptProdNom");
  elegir("CboProd", "Motocicleta");
  f->generar();
  l = datos();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[3].substr(0, 23), "|detalle|0001|MOTO-002 ");
  // A quote in the number: passed as the number, nothing found.
  series("Series en Comprobantes", false);
  forms::headless::type(*f, "TxtNumIni", "5' or '1'='1");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  EXPECT_TRUE(archivos().empty());
}

TEST_F(InventarioSeriesTest, TheSerialsInStockAtTheCutOff) {
  series("Series disponibles en Inventario", false);
  forms::headless::pickDate(*f, "DTPicker1", "2023/03/31");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  auto l = compararConDorado("invseriessl");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVSERIESSL.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|2023/03/31|");
  EXPECT_EQ(l[2].size(), 132u);
  EXPECT_EQ(l[3].substr(0, 34), "|detalle|0001|" + derecha("1.000", 19) + "|");
  EXPECT_EQ(l[5].substr(0, 14), "|detalle|0003|");
  EXPECT_EQ(l[3].size(), 159u);
  EXPECT_EQ(l[6], "|final|M1                  |");
  series("Series disponibles en Inventario", true);
  forms::headless::pickDate(*f, "DTPicker1", "2023/12/31");
  f->generar();
  l = compararConDorado("invseriessle");
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[2].size(), 281u);
  EXPECT_EQ(l[2].substr(0, 30), "|detalle|M1                  |");
  EXPECT_EQ(l[4], "|final|" + std::string(20, ' ') + "|");
  // Nothing in stock at the cut-off: the message.
  series("Series disponibles en Inventario", false);
  forms::headless::pickDate(*f, "DTPicker1", "2023/01/31");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  EXPECT_TRUE(archivos().empty());
}

TEST_F(InventarioSeriesTest, OneSerialsHistory) {
  clic(*f, "Auxiliar de una Serie");
  forms::headless::setup::text(f->text("TxtHoy"), "2023/06/30");  // the form's today
  // A date another title left in the picker, which this one does not offer.
  forms::headless::setup::date(f->datePicker("DTPicker1"), {2020, 1, 1});
  // In capitals and past the box's 20 characters: cut as typed, in the call
  // as the box holds it.
  forms::headless::type(*f, "TxtNumIni", "CHASIS9BWZZZ377VT004251ABCDEFGH");
  EXPECT_EQ(f->text("TxtNumIni").text(), "CHASIS9BWZZZ377VT004");
  f->generar();
  EXPECT_EQ(f->datePicker("DTPicker1").value(), "2023/06/30");
  // The shared record holds the statement sent: the serial is its parameter.
  EXPECT_EQ(lkTextoCadena().texto.trimmed(), "call sp_consulta_serie(7, 2023, ?)");
  // Twenty characters do not reach the 31st: no row for the cut serial.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
  forms::headless::type(*f, "TxtNumIni", "MOTO-001");
  f->generar();
  const auto l = compararConDorado("invauxserie", "/ORUX:1000,1000,14000,10000");
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVAUXSERIE.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|MOTO-001" +
                      std::string(22, ' ') + "|");
  EXPECT_EQ(l[2],
            "|registro|M1                  |Motocicleta de trabajo con motor de|"
            "Andina              |MT001               |CH001               |"
            "Rojo                |2022|2023|EC   |5                   |2023/02/10|");
  EXPECT_EQ(l[2].size(), 199u);
  // A quote in the serial changes nothing, the statement left included.
  lkTextoCadena().texto = "texto de otra forma";
  forms::headless::type(*f, "TxtNumIni", "MOTO-001' or '1'='1");
  f->generar();
  EXPECT_TRUE(archivos().empty());
  EXPECT_EQ(lkTextoCadena().texto.trimmed(), "call sp_consulta_serie(7, 2023, ?)");
}

// The routines read the year's lines as their caller: an ordinary user's
// session, with the inventory reports opened to it, gets the same files.
TEST_F(InventarioSeriesTest, AnOrdinaryUserGetsTheSameReports) {
  f->close();
  const std::string id = uniqueId("invser");
  signIn(id, "U");
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES (?, ?, 'op', "
      "'R4', '')",
      {kEmpresa, id});
  root().execute("CALL SP_DERECHOS_CUENTA(?)", {id});
  f = abrir();
  series("Series en Comprobantes", false);
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  compararConDorado("invseriesmv");
  series("Series disponibles en Inventario", false);
  forms::headless::pickDate(*f, "DTPicker1", "2023/03/31");
  f->generar();
  compararConDorado("invseriessl");
  clic(*f, "Auxiliar de una Serie");
  forms::headless::setup::text(f->text("TxtHoy"), "2023/06/30");  // the form's today
  forms::headless::type(*f, "TxtNumIni", "MOTO-001");
  f->generar();
  compararConDorado("invauxserie", "/ORUX:1000,1000,14000,10000");
  // A routine and a statement of the other reports: rows, no message.
  panel("Juego de Inventarios Consolidado", "2023/02/01", "2023/12/31");
  f->generar();
  EXPECT_GT(datos().size(), 3u);
  panel("Resumen Consumos en Producción", "2023/05/01", "2023/05/31");
  f->generar();
  EXPECT_EQ(datos().size(), 10u);
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
