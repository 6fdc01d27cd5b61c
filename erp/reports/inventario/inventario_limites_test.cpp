// The products above their maximum or at or below their minimum, the lots
// expiring in a range and the legalisation lines, run headless on year 2023.
#include <algorithm>

#include "erp/reports/inventario/inventario_fixture.h"
#include "reporting/inventario/inventario.h"

namespace teskal::erp::reports::testing {
namespace {

class InventarioLimitesTest : public InventarioBase {
 protected:
  void limites(const char* titulo, bool grupos, bool codigo = true) {
    panel(titulo, "2023/12/31");
    forms::headless::chooseIndex(*f, "CboFam", 0);
    marcar(*f, "ChkGrupos", grupos);
    forms::headless::click(*f, codigo ? "OptCodigo" : "OptNombre");
  }
  static std::vector<std::string> con(const std::vector<std::string>& l, const char* inicio) {
    std::vector<std::string> r;
    for (const auto& x : l)
      if (x.rfind(inicio, 0) == 0) r.push_back(x);
    return r;
  }
};

TEST_F(InventarioLimitesTest, AboveTheMaximumAndAtOrBelowTheMinimum) {
  struct Caso {
    const char* titulo;
    bool grupos;
    const char* dorado;
    const char* plantilla;
  };
  const Caso casos[] = {
      {"Productos sobre saldo Máximo", false, "invmaximos", "INVMAXIMOS"},
      {"Productos bajo saldo Mínimo", false, "invminimos", "INVMINIMOS"},
      {"Productos bajo saldo Mínimo", true, "invminimos_grupos", "INVMINIMOS"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    limites(c.titulo, c.grupos);
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l = compararConDorado(c.dorado);
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0], std::string("TEMPLATE=REPORTES\\") + c.plantilla + ".KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2023/12/31|");
  }
  const auto cifra = [](const char* v) { return std::string(19 - strlen(v), ' ') + v; };
  // The maximum: the central P1 (its active lines only), 62.005 as 62.00;
  // P6 at its maximum of 7 is not listed.
  limites("Productos sobre saldo Máximo", false);
  f->generar();
  auto d = con(datos(), "|detalle|");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].substr(0, 12), "|detalle|P1 ");
  EXPECT_EQ(d[0].substr(131),
            cifra("50.000") + "|" + cifra("62.000") + "|" + cifra("-12.000") + "|");
  // The minimum: P2 at its 19 in the central warehouse (difference 0), in the
  // north below it; P1 below its 5 in the provisional one; P3's minimum of 0
  // never lists it.
  limites("Productos bajo saldo Mínimo", false);
  f->generar();
  const auto l = datos();
  d = con(l, "|detalle|");
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].substr(9, 2) + d[0].substr(131),
            "P2" + cifra("19.000") + "|" + cifra("19.000") + "|" + cifra("0.000") + "|");
  EXPECT_EQ(d[1].substr(9, 2) + d[1].substr(131),
            "P2" + cifra("19.000") + "|" + cifra("2.500") + "|" + cifra("16.500") + "|");
  EXPECT_EQ(d[2].substr(9, 2) + d[2].substr(131),
            "P1" + cifra("5.000") + "|" + cifra("4.000") + "|" + cifra("1.000") + "|");
  EXPECT_EQ(con(l, "|bodega|").size(), 3u);
  EXPECT_TRUE(con(l, "|familia|").empty());
}

TEST_F(InventarioLimitesTest, LotsExpiringInARangeAcrossTheYearEnd) {
  for (const bool codigo : {true, false}) {
    SCOPED_TRACE(codigo);
    panel("Vencimiento de Lotes", "2023/12/01", "2024/01/31");
    forms::headless::click(*f, codigo ? "OptCodigo" : "OptNombre");
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l = compararConDorado("invlotesven");
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVLOTESVEN.KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2023/12/01|2024/01/31|");
    // L1 in two warehouses: 20 at 5.00 and 2.50 at 10.33 (25.82); L2 issued
    // past what came in; the total falls by its value.
    EXPECT_EQ(l[3].substr(258, 50), "2023/12/20|             20.000|            100.00|");
    EXPECT_EQ(l[4].substr(131, 4) + l[4].substr(269),
              "0003" + std::string(14, ' ') + "2.500|" + std::string(13, ' ') + "25.82|");
    EXPECT_EQ(l[5].substr(236, 72),
              "|L2                  |2024/01/15|             -1.000|             -5.00|");
    EXPECT_EQ(l[6], "|total|                120.82|");
    EXPECT_EQ(l[3].size(), 308u);
  }
  // A lot's value keeps 12 integer digits: 2,000,000 at 600,000.00 is
  // 1,200,000,000,000.00, which adds 200,000,000,000.00 to the total.
  const std::string e = cabeza("EC", "9", "2023-05-02", 800);
  lote(e, linea(e, {"P2", 1, "2000000", "600000", "1200000000000"}), "L9", "2023-08-15", "2000000");
  panel("Vencimiento de Lotes", "2023/08/01", "2023/08/31");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  const auto grande = datos();
  ASSERT_EQ(grande.size(), 5u);
  EXPECT_EQ(grande[4], "|total|    200,000,000,000.00|");
  // No lot expires in the range: the message, no file.
  panel("Vencimiento de Lotes", "2023/06/01", "2023/06/30");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  EXPECT_TRUE(archivos().empty());
}

TEST_F(InventarioLimitesTest, TheLegalisationLinesByLegalisationDocument) {
  // The dates chosen do not limit the lines: the whole year of the first one.
  panel("Legalizacion bodegas provisionales", "2023/03/01", "2023/03/31");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  const auto l = compararConDorado("invlegaliza");
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVLEGALIZA.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2023/03/01|2023/03/31|");
  // The year's ordinary lines (an empty legalising type) lead with no
  // heading; then each legalised line under its legalising voucher. The
  // returned note legalised by 'RETRM' is not active.
  const auto primera = std::find_if(
      l.begin() + 3, l.end(), [](const std::string& x) { return x.rfind("|detalle|", 0) != 0; });
  EXPECT_EQ(primera - l.begin(), 23);
  for (auto x = l.begin() + 3; x != primera; ++x)
    EXPECT_EQ(x->substr(131, 21), "|              0.000|") << *x;
  EXPECT_EQ(l.size(), 28u);
  const auto grupos = con(l, "|comleg|");
  EXPECT_EQ(grupos, (std::vector<std::string>{"|comleg|LEG  |5                 |",
                                              "|comleg|LEG  |6                 |"}));
  std::vector<std::string> leg;
  bool dentro = false;
  for (const auto& x : l) {
    if (x.rfind("|comleg|", 0) == 0)
      dentro = x.substr(8, 3) == "LEG";
    else if (dentro)
      leg.push_back(x);
  }
  ASSERT_EQ(leg.size(), 3u);
  // 6 at 60.00; 0 divides by zero: unit cost 0.00; -2 with a positive net
  // value: the unit cost without its sign, the comment cut at its 50th.
  EXPECT_EQ(leg[0].substr(66, 60), "              6.000|             10.00|                60.00");
  EXPECT_EQ(leg[0].substr(131), "|              6.000|genera salida sobre la misma bodega" +
                                    std::string(15, ' ') + "|");
  EXPECT_EQ(leg[1].substr(66, 60), "              0.000|              0.00|                 0.00");
  EXPECT_EQ(leg[2].substr(66, 60), "             -2.000|             10.00|                20.00");
  // (the file in Windows-1252)
  EXPECT_EQ(leg[2].substr(152), "modifica registro a bodega de legalizaci\xF3n y costo|");
  EXPECT_EQ(leg[2].substr(127, 5), "0008|");
  EXPECT_EQ(leg[0].size(), 203u);
}

// The legalisation is one report of the library in two forms: the point of
// sale's tree runs it with the line's stored cost and total and without the
// tax id record. On the same documents (no line discount) both list the same
// lines, quantities and totals.
TEST_F(InventarioLimitesTest, TheLegalisationInBothTreesFormsListsTheSameLinesAndTotals) {
  panel("Legalizacion bodegas provisionales", "2023/03/01", "2023/03/31");
  f->generar();
  const auto principal = compararConDorado("invlegaliza");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_TRUE(reporteLegalizacion(*f, kLegalizacionPuntoDeVenta));
  const auto pos = datos();
  ASSERT_EQ(pos.size() + 1, principal.size());
  EXPECT_EQ(pos[1], principal[1]);
  EXPECT_EQ(principal[2].rfind("|NITEMPRESA|", 0), 0u);
  // Line by line: the voucher, product, quantity, total, warehouse and
  // legalised quantity agree; only the comment keeps the statement's case.
  for (std::size_t i = 2; i < pos.size(); ++i) {
    SCOPED_TRACE(pos[i]);
    const std::string& p = principal[i + 1];
    if (pos[i].rfind("|detalle|", 0) != 0) {
      EXPECT_EQ(pos[i], p);
      continue;
    }
    ASSERT_GE(pos[i].size(), 152u);
    EXPECT_EQ(pos[i].substr(0, 66), p.substr(0, 66));
    EXPECT_EQ(pos[i].substr(66, 20), p.substr(66, 20));    // quantity
    EXPECT_EQ(pos[i].substr(105, 47), p.substr(105, 47));  // total, warehouse, legalised
    EXPECT_EQ(common::enMinusculas(pos[i].substr(152)), p.substr(152));
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
