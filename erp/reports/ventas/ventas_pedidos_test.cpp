// The order reports on the small company of ventas_fixture.h: each report's
// data file against its golden copy, the panel's filters as the routines
// receive them, the one-row files, no rows, and the failures.
#include <algorithm>

#include "common/text/text_routines.h"
#include "erp/reports/ventas/ventas_fixture.h"
#include "platform/forms/report_viewer.h"
#include "platform/records/cp1252.h"

namespace teskal::erp::reports::testing {
namespace {

class VentasTest : public VentasBase {
 protected:
  void TearDown() override {
    restoreRoutines({"sp_reporte_ped_logistica1", "sp_reporte_ped_logistica2"});
    VentasBase::TearDown();
  }
  static std::size_t contar(const std::vector<std::string>& l, const std::string& seccion) {
    return static_cast<std::size_t>(std::count_if(
        l.begin(), l.end(), [&](const std::string& x) { return x.rfind(seccion, 0) == 0; }));
  }
};

const char* const kNitVentas = "|NITEMPRESA|         900,123,456-7|";

TEST_F(VentasTest, ProductionByProductPendingQuantitiesByFamily) {
  panel("Informe para Producción por Producto");
  todasLasFamilias();
  generar();
  const auto l = compararConDorado("venprod1.kwd");
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENPROD1.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/01|2024/03/31|");
  EXPECT_EQ(l[2], kNitVentas);
  // Families in code order, each before its products; P2's delivered line
  // out, its pending line of PE 8 in; the voided order and the invoice out.
  EXPECT_EQ(l[3], "|familia|ASE                 |Aseo" + std::string(46, ' ') + "|");
  EXPECT_EQ(l[4].substr(0, 33), "|detalle|P3                  |Jab");
  EXPECT_EQ(l[4].substr(80), "|Barra|          3.00|          0.00|          3.00|");
  EXPECT_EQ(l[5].substr(0, 13), "|familia|BEB ");
  const std::string p1 =
      "|detalle|P1                  |Gaseosa cola en lata de trescientos cincuenta mili|Lata |"
      "         10.00|          4.00|          6.00|";
  EXPECT_EQ(l[6], p1);
  EXPECT_EQ(l[7].substr(0, 13), "|detalle|P2  ");
  EXPECT_EQ(l[7].substr(87), "          2.00|          0.00|          2.00|");
}

TEST_F(VentasTest, ProductionFiltersReachTheRoutineInLowerCase) {
  struct Caso {
    const char* nombre;
    std::function<void()> elegirFiltro;
    std::vector<std::string> productos;
  };
  const Caso casos[] = {
      {"todo", [] {}, {"P3", "P1", "P2"}},
      {"cliente", [this] { forms::headless::type(*f, "TxtTer", "abc, 800100200"); }, {"P1"}},
      {"dos clientes",
       [this] { forms::headless::type(*f, "TxtTer", "800100200,900300400"); },
       {"P3", "P1", "P2"}},
      {"vendedor", [this] { elegir("CboVen", "Vendedor Uno"); }, {"P1"}},
      // Upper-case codes of the lists reach the routine in lower case.
      {"tipo", [this] { elegir("CboTipoCom", "PE"); }, {"P3", "P2"}},
      {"familia", [this] { elegir("CboFam", "BEB"); }, {"P1", "P2"}},
      {"grupo", [this] { elegir("CboGru", "JUG"); }, {"P2"}},
      {"subgrupo", [this] { elegir("CboSub", "S1"); }, {"P1"}},
      {"producto",
       [this] {
         forms::headless::click(*f, "OptProdCod");
         elegir("CboProd", "P3");
       },
       {"P3"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    panel("Informe para Producción por Producto");
    todasLasFamilias();
    c.elegirFiltro();
    const auto l = correr();
    std::vector<std::string> productos;
    for (const std::string& x : l)
      if (x.rfind("|detalle|", 0) == 0)
        productos.push_back(common::sinBlancosFinales(x.substr(9, 20)));
    EXPECT_EQ(productos, c.productos);
  }
}

// A finished record as the routine answers it, cut at 700 characters: the
// production report writes it unchanged, a CR LF in it too; the dispatch
// report writes that CR LF as two blanks and a lone CR or LF as it is.
TEST_F(VentasTest, FinishedRecordsAreCutAt700AndOnlyTheDispatchBlanksTheirLineBreaks) {
  const struct {
    const char* titulo;
    const char* rutina;
    const char* columnas;
    std::string registro;
  } casos[] = {
      {"Informe para Producción por Producto", "sp_reporte_ped_logistica2", "",
       "|detalle|a\r\nb\rc|"},
      {"Informe para Despachos y Entregas", "sp_reporte_ped_logistica1", ", '' AS comenta",
       "|detalle|a  b\rc|"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    root().execute(std::string("CREATE OR REPLACE PROCEDURE ") + c.rutina +
                   "(e INT UNSIGNED, a VARCHAR(10), b VARCHAR(10), c TEXT, v BIGINT UNSIGNED, "
                   "t VARCHAR(5), s VARCHAR(5), fa VARCHAR(20), g VARCHAR(20), sg VARCHAR(20), "
                   "p VARCHAR(20)) SELECT CONCAT('|detalle|a', CHAR(13), CHAR(10), 'b', CHAR(13), "
                   "'c|', REPEAT('x', 740), '|') AS registro" +
                   c.columnas + " UNION ALL SELECT '|familia|z|'" + c.columnas);
    panel(c.titulo);
    generar();
    const auto kwd = archivos();
    ASSERT_EQ(kwd.size(), 1u);
    const std::string texto = leer(kwd[0]);
    const std::string esperado = c.registro + std::string(700 - 16, 'x') + "\r\n" + "|familia|z|" +
                                 std::string(700 - 11, ' ') + "\r\n";
    ASSERT_GE(texto.size(), esperado.size());
    EXPECT_EQ(texto.substr(texto.size() - esperado.size()), esperado);
    EXPECT_EQ(llamada(), "[" + kwd[0].string() + "]\n");
    fs::remove(kwd[0]);
    fs::remove(folder() / "llamada.txt");
  }
}

TEST_F(VentasTest, DispatchLinesByDeliveryDateAndTheirCommentsWhenExportable) {
  panel("Informe para Despachos y Entregas");
  todasLasFamilias();
  generar();
  const auto l = compararConDorado("venlogi1.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENLOGI1.KWX");
  EXPECT_EQ(l[2], kNitVentas);
  // PE 7 and 8 (no delivery row: their own date) before PD 1 (delivery on the 8th).
  EXPECT_EQ(l[3].substr(0, 34), "|detalle|PE   |7                 |");
  EXPECT_EQ(l[4].substr(0, 34), "|detalle|PE   |8                 |");
  EXPECT_EQ(l[5].substr(0, 34), "|detalle|PD   |1                 |");
  EXPECT_EQ(l[5].substr(45, 21), "           800100200|");
  EXPECT_EQ(l[5].substr(117, 11), "2024/03/08|");
  EXPECT_EQ(l[5].substr(128, 18), "Carrera 7 # 12-30 ");
  EXPECT_EQ(contar(l, "|comenta|"), 0u);

  panel("Informe para Despachos y Entregas");
  todasLasFamilias();
  marcar(*f, "ChkExporta", true);
  generar();
  const auto e = compararConDorado("venlogi1e.kwd");
  ASSERT_GE(e.size(), 8u);
  EXPECT_EQ(e[0], "TEMPLATE=REPORTES\\VENLOGI1E.KWX");
  // A line holding "|" ends before it; a blank comment is one empty record.
  EXPECT_EQ(e[3], l[3]);
  EXPECT_EQ(e[4], "|comenta|Entregar |");
  EXPECT_EQ(e[5], l[4]);
  EXPECT_EQ(e[6], "|comenta||");
  EXPECT_EQ(e[7], l[5]);
  // The long comment as the viewer lays it out, its line breaks two blanks.
  const auto& kwx = f->get<forms::ReportViewer>("Kwx1");
  const std::string texto = sinSaltos(kComentarioLargo);
  const int n = std::stoi(kwx.layoutText(texto, 10000, "arial", 8, 0, 0));
  EXPECT_GE(n, 3);
  ASSERT_EQ(e.size(), 8u + static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i)
    EXPECT_EQ(e[7 + i],
              records::encode1252(
                  "|comenta|" +
                  common::sinBlancosFinales(kwx.layoutText(texto, 10000, "arial", 8, 0, i)) + "|"));
}

TEST_F(VentasTest, OrderSummaryOneLinePerOrderFilteredByItsState) {
  panel("Resumen de Pedidos");
  generar();
  const auto l = compararConDorado("venpedres.kwd");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENPEDRES.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/01|2024/03/31|");
  EXPECT_EQ(l[2], kNitVentas);
  const std::string& pd1 = l[3];
  ASSERT_EQ(pd1.size(), 245u);
  EXPECT_EQ(pd1.substr(0, 67),
            "|detalle|PD   |1                 |2024/03/05|2024/03/08|Activo    |");
  EXPECT_EQ(pd1.substr(67, 26), "RM 15                    |");
  // The delivery company cut to 30; base 19,000, VAT 3,610, consumption 8% of 4,000.
  EXPECT_EQ(pd1.substr(150, 31), "Tiendas de la Montana Sociedad|");
  EXPECT_EQ(pd1.substr(181), "        $19,000|         $3,610|           $320|        $22,930|");

  struct Caso {
    const char* estado;  // the CboEstado entry chosen, "" none
    std::vector<std::string> pedidos;
  };
  const Caso casos[] = {
      {"", {"PD 1", "PE 7", "PE 8", "PD 2"}},
      {"Todos", {"PD 1", "PE 7", "PE 8", "PD 2"}},
      {"Sin despachar, Sin Facturar", {"PE 7", "PE 8"}},
      {"Despachados Sin Facturar", {"PD 1"}},
      {"Facturados", {}},
      {"Anulados", {"PD 2"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.estado);
    panel("Resumen de Pedidos");
    if (*c.estado) elegir("CboEstado", c.estado);
    if (c.pedidos.empty()) {
      sinRegistros();
      continue;
    }
    std::vector<std::string> pedidos;
    for (const std::string& x : correr())
      if (x.rfind("|detalle|", 0) == 0)
        pedidos.push_back(common::sinBlancosFinales(x.substr(9, 5)) + " " +
                          common::sinBlancosFinales(x.substr(15, 18)));
    EXPECT_EQ(pedidos, c.pedidos);
  }

  // One order: four records; the customer's name cut to 30.
  panel("Resumen de Pedidos");
  elegir("CboVen", "Vendedor Uno");
  elegir("CboEstado", "Despachados Sin Facturar");
  const auto uno = correr();
  ASSERT_EQ(uno.size(), 4u);
  EXPECT_EQ(uno[3].substr(119, 31), "Cliente Uno                   |");
  panel("Resumen de Pedidos");
  forms::headless::type(*f, "TxtTer", "900300400");
  elegir("CboEstado", "Sin despachar, Sin Facturar");
  const auto dos = correr();
  ASSERT_EQ(dos.size(), 5u);
  EXPECT_EQ(dos[3].substr(119, 31), "Distribuidora Cliente Dos de l|");
}

TEST_F(VentasTest, OrdersByProductOneLinePerOrderLineWithHeadingB) {
  panel("Pedidos detallado con producto");
  generar();
  const auto l = compararConDorado("venpedprod.kwd");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENPEDPROD.KWX");
  // Form B: the tax id with its blanks, then the dates.
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|2024/03/01|2024/03/31|");
  EXPECT_EQ(l[2].substr(0, 77),
            "|detalle|PD   |1                 |2024/03/05|Activo    |P1                  |");
  EXPECT_EQ(l[2].substr(77, 51), "Gaseosa cola en lata de trescientos cincuenta mili|");
  EXPECT_EQ(l[2].substr(128),
            "             10|              2.50|             10.00|          1,500.00|"
            "           15,000.00|");
  // Every line of the period's orders, the voided one's too, last by its date.
  EXPECT_EQ(l[6].substr(9, 25), "PD   |2                 |");

  // One line: three records.
  panel("Pedidos detallado con producto", "2024/03/07", "2024/03/07");
  elegir("CboTipoCom", "PD");
  const auto uno = correr();
  ASSERT_EQ(uno.size(), 3u);
  EXPECT_EQ(uno[2].substr(45, 32), "Anulado   |P1                  |");
}

TEST_F(VentasTest, TwoRunsTwoDataFilesTheSameRecords) {
  panel("Resumen de Pedidos");
  generar();
  const auto primero = archivos();
  generar();
  auto ambos = archivos();
  ASSERT_EQ(primero.size(), 1u);
  ASSERT_EQ(ambos.size(), 2u);
  std::sort(ambos.begin(), ambos.end());
  EXPECT_NE(ambos[0], ambos[1]);
  EXPECT_EQ(leer(ambos[0]), leer(ambos[1]));
}

TEST_F(VentasTest, NoRowsNoFileNothingStarted) {
  for (const char* titulo :
       {"Informe para Producción por Producto", "Informe para Despachos y Entregas",
        "Resumen de Pedidos", "Pedidos detallado con producto"}) {
    SCOPED_TRACE(titulo);
    panel(titulo, "2024/04/01", "2024/04/30");
    if (f->combo("CboFam").enabled()) todasLasFamilias();  // the titles with families
    sinRegistros();
    // A start after the end is passed on: nothing between them.
    panel(titulo, "2024/03/31", "2024/03/01");
    sinRegistros();
  }
}

TEST_F(VentasTest, FailuresShowTheStepAndStartNothing) {
  // A year without its tables: the server's error at the opening.
  // (2087: a year no test makes tables for)
  panel("Resumen de Pedidos", "2087/03/01", "2087/03/31");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método OpenRS", 0), 0u)
      << h.messages[0].text;
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
  // A routine that answers no comment: the header and first record were
  // written when the column fails; the file stays closed, nothing starts.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_ped_logistica1(e INT UNSIGNED, a VARCHAR(10), "
      "b VARCHAR(10), c TEXT, v BIGINT UNSIGNED, t VARCHAR(5), s VARCHAR(5), fa VARCHAR(20), "
      "g VARCHAR(20), sg VARCHAR(20), p VARCHAR(20)) SELECT '|detalle|x|' AS registro");
  panel("Informe para Despachos y Entregas");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método comenta", 0), 0u)
      << h.messages[0].text;
  h.messages.clear();
  const auto quedan = archivos();
  ASSERT_EQ(quedan.size(), 1u);
  fs::remove(quedan[0]);
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  EXPECT_EQ(forms::mousePointer(), 0);
  // The next run works.
  restoreRoutines({"sp_reporte_ped_logistica1"});
  panel("Informe para Despachos y Entregas");
  todasLasFamilias();
  EXPECT_EQ(correr().size(), 6u);
}

TEST_F(VentasTest, TheInvoiceAnnexTitleDoesNothing) {
  panel("Facturas con Anexo Otros Comprobantes");
  f->generar();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
}

}  // namespace
}  // namespace teskal::erp::reports::testing
