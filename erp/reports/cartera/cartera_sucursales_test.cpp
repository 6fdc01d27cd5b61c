// The receivables summary by branch runs headless from the reports form: its
// data file against a golden copy, the order within an account, the amount
// texts, the chart record and its 22 entries, what it leaves out.
#include "erp/reports/cartera/cartera_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class CarteraSucursalesTest : public CarteraBase {
 protected:
  void corte(const char* fecha, const char* ctaIni = "1", const char* ctaFin = "9") {
    clic(*f, "Resumen Cuentas por Cobrar Sucursales");
    forms::headless::pickDate(*f, "DTPicker1", fecha);
    forms::headless::type(*f, "TxtCtaIni", ctaIni);
    forms::headless::type(*f, "TxtCtaFin", ctaFin);
  }
};

std::string a23(const char* m) { return std::string(23 - strlen(m), ' ') + m; }
std::string a15(const char* m) { return std::string(15 - strlen(m), ' ') + m; }

TEST_F(CarteraSucursalesTest, AccountsByBranchLargestBalanceFirstWithTotalsAndChart) {
  // The second picker another title set stays on the panel, unread.
  panel("Anexo al Auxiliar por Cuenta-Proyecto", "2024/05/01", "2024/05/31");
  corte("2024/02/29");
  generar();
  // The panel's dates are left as the run read them.
  EXPECT_EQ(camposInformes().fechaInicial.str(), "2024/01/01");
  EXPECT_EQ(camposInformes().fechaFinal.str(), "2024/02/29");
  const auto l = compararConDorado("tescxcresumsuc.kwd");
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXCRESUMSUC.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/01/01|2024/02/29|");
  EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
  // 130505 in two branches, the largest balance first; the annulled receipt
  // and the payable account left out; a line without a document counts.
  EXPECT_EQ(l[3].substr(0, 40), "|totmov|130505" + std::string(14, ' ') + "|CLIENTES NA");
  EXPECT_NE(l[3].find("|00002|Norte"), std::string::npos) << l[3];
  EXPECT_NE(l[3].find("|" + a23("1,244.50") + "|" + a23("0.00") + "|" + a23("1,244.50") + "|"),
            std::string::npos)
      << l[3];
  EXPECT_NE(l[4].find("|S1   |Centro"), std::string::npos) << l[4];
  // Credits print without sign, a negative balance with its minus.
  EXPECT_NE(l[4].find("|" + a23("1,005.00") + "|" + a23("1,634.50") + "|" + a23("-629.50") + "|"),
            std::string::npos)
      << l[4];
  EXPECT_EQ(l[5].substr(0, 14), "|totmov|130510");
  EXPECT_EQ(l[6], "|totrep|" + std::string("TOTALES DE CUENTAS POR COBRAR") + std::string(71, ' ') +
                      "|" + a23("2,749.50") + "|" + a23("1,634.50") + "|" + a23("1,115.00") + "|");
  EXPECT_EQ(l[7], "|grafico|00002|" + a15("1244") + "|S1   |" + a15("-629") + "|S1   |" +
                      a15("500") + "|");
}

TEST_F(CarteraSucursalesTest, ChartAmountsAndItsTwentyTwoEntries) {
  struct Caso {
    const char* saldo;
    const char* grafico;
  };
  const Caso casos[] = {
      {"0", ""}, {"0.75", ""}, {"-0.40", ""}, {"12345.99", "12345"}, {"-1234.50", "-1234"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.saldo);
    EXPECT_EQ(montoGrafico(Decimal::fromString(c.saldo)), a15(c.grafico));
  }
  // Twenty-five branches of one account: 25 lines, the chart's first 22.
  for (int i = 0; i < 25; ++i) {
    const std::string v = cabeza("AJ", std::to_string(100 + i).c_str(), "2024-03-05", 3);
    const std::string suc = "B" + std::to_string(10 + i);
    linea(v, {"130510", 3, std::to_string(100 + i).c_str(), "0", "", "", "Sucursal", nullptr,
              suc.c_str()});
  }
  corte("2024/03/31", "130510", "130510");
  const auto l = correr();
  EXPECT_EQ(seccion(l, "|totmov|").size(), 26u);
  const std::string grafico = seccion(l, "|grafico|").at(0);
  EXPECT_EQ(grafico.size(), 9u + 22u * 22u);
  EXPECT_EQ(grafico.substr(9, 44), "S1   |" + a15("500") + "|B34  |" + a15("124") + "|");
}

TEST_F(CarteraSucursalesTest, CutOffBoundsAndNoRows) {
  // January 1 alone: nothing that day.
  corte("2024/01/01");
  sinRegistros();
  // The bounds compared as text: "130506" to "9" leaves only 130510.
  corte("2024/02/29", "130506", "9");
  EXPECT_EQ(seccion(correr(), "|totmov|").size(), 1u);
  // An account not marked as receivable in the year's chart: left out.
  root().execute("UPDATE mae_puc SET puc_tipo_cxc = 0 WHERE puc_cod LIKE '130%'");
  corte("2024/02/29");
  sinRegistros();
}

}  // namespace
}  // namespace teskal::erp::reports::testing
