// The balance sheet and the profit and loss statement from the reports form:
// their records against golden copies, the class totals and the result row,
// the sections' cascading results and captions, and no run rows left.
#include <algorithm>

#include "erp/reports/estados/estados_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class ResultadosTest : public EstadosBase {};

TEST_F(ResultadosTest, TheBalanceSheetByClassWithTheResultAndTheClosingRow) {
  clic(*f, "Balance General");
  forms::headless::pickDate(*f, "DTPicker1", "2025/03/31");
  generar();
  const auto l = compararConDorado("ctbbalgen.kwd");
  const std::vector<std::string> esperado = {
      "TEMPLATE=REPORTES\\CTBBALGEN.KWX",
      "|EMPRESA|Comercial Andina|ACUMULADO A|2025/03/31|",
      "|NITEMPRESA|         900,123,456-7|",
      "|11activo|ACTIVO|" + monto("1,860.00") + "|",
      "|12activo|DISPONIBLE|" + monto("1,060.00") + "|",
      "|13activo|CAJA|" + monto("1,060.00") + "|",
      "|12activo|DEUDORES|" + monto("800.00") + "|",
      "|13activo|CLIENTES|" + monto("800.00") + "|",
      "|14|" + monto("1,860.00") + "|",
      "|21pasivo|PASIVO|" + monto("1,500.00") + "|",
      "|22pasivo|PROVEEDORES|" + monto("1,500.00") + "|",
      "|23pasivo|NACIONALES|" + monto("1,500.00") + "|",
      "|24|" + monto("1,500.00") + "|",
      // The closing carried the profit into 360505; the result row adds none.
      "|31patrimonio|PATRIMONIO|" + monto("360.00") + "|",
      "|32patrimonio|RESULTADOS DEL EJERCICIO|" + monto("360.00") + "|",
      "|33patrimonio|UTILIDAD O PERDIDA DEL PERIODO|" + monto("0.00") + "|",
      "|33patrimonio|UTILIDAD DEL EJERCICIO|" + monto("360.00") + "|",
      "|34|" + monto("360.00") + "|",
      "|40totpaspat|TOTAL PASIVO MAS PATRIMONIO|" + monto("1,860.00") + "|",
  };
  EXPECT_EQ(l, esperado);
  EXPECT_EQ(filasDeCorridas(), 0u);

  // Mid-month: the record names the cut-off; before the closing the profit
  // is the result row's alone, and equity, with no level-1 row, totals zero.
  clic(*f, "Balance General");
  forms::headless::pickDate(*f, "DTPicker1", "2025/03/15");
  generar();
  const auto q = compararConDorado("ctbbalgen_quincena.kwd");
  EXPECT_EQ(q[1], "|EMPRESA|Comercial Andina|ACUMULADO A|2025/03/15|");
  EXPECT_NE(std::find(q.begin(), q.end(),
                      "|33patrimonio|UTILIDAD O PERDIDA DEL PERIODO|" + monto("330.00") + "|"),
            q.end());
  EXPECT_NE(std::find(q.begin(), q.end(), "|34|" + monto("0.00") + "|"), q.end());
}

TEST_F(ResultadosTest, ABalanceSheetWithoutMovementsStillHasItsResultAndClosingRows) {
  linkageEmpresa().codigo = 9;
  clic(*f, "Balance General");
  forms::headless::pickDate(*f, "DTPicker1", "2025/03/31");
  generar();
  const auto l = compararConDorado("ctbbalgen_vacio.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[3], "|33patrimonio|UTILIDAD O PERDIDA DEL PERIODO|" + monto("0.00") + "|");
  EXPECT_EQ(l[4], "|34|" + monto("0.00") + "|");
  EXPECT_EQ(l[5], "|40totpaspat|TOTAL PASIVO MAS PATRIMONIO|" + monto("0.00") + "|");
}

TEST_F(ResultadosTest, TheProfitAndLossCascadesItsSections) {
  const auto subtotal = [](const char* caption, const std::string& v) {
    return "|totalgen||" + std::string(caption) + std::string(50 - strlen(caption), ' ') + "|" +
           monto(v) + "|";
  };
  dejarMarca("Balance General", "ChkCierre", false);
  clic(*f, "Estado de Resultados");
  forms::headless::pickDate(*f, "DTPicker1", "2025/01/01");
  forms::headless::pickDate(*f, "DTPicker2", "2025/03/31");
  generar();
  const auto l = compararConDorado("ctbgyp.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBGYP.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2025/01/01|2025/03/31|");
  std::vector<std::string> totales;
  for (const std::string& r : l)
    if (r.rfind("|totalgen|", 0) == 0) totales.push_back(r);
  // Sales 500 less cost 120; less salaries 50; plus interest 30.
  EXPECT_EQ(totales, (std::vector<std::string>{subtotal("UTILIDAD BRUTA", "380.00"),
                                               subtotal("UTILIDAD OPERACIONAL", "330.00"),
                                               subtotal("UTILIDAD NETA", "360.00")}));
  EXPECT_EQ(l.back(), "|FINAL||");
  // A level-2 row: its code, two blanks, its name; the period's opening,
  // debits and credits before the balance.
  EXPECT_NE(std::find(l.begin(), l.end(),
                      "|1mayor|41|  OPERACIONALES|" + monto("0.00") + "|" + monto("0.00") + "|" +
                          monto("500.00") + "|" + monto("500.00") + "|"),
            l.end());
  EXPECT_NE(std::find_if(l.begin(), l.end(),
                         [](const std::string& r) {
                           return r.rfind("|1parcial|4135|   COMERCIO|", 0) == 0;
                         }),
            l.end());

  // No operating row: the net result still carries the gross one.
  dejarMarca("Balance General", "ChkCierre", false);
  clic(*f, "Estado de Resultados");
  forms::headless::pickDate(*f, "DTPicker1", "2025/03/13");
  forms::headless::pickDate(*f, "DTPicker2", "2025/03/30");
  generar();
  const auto sin2 = compararConDorado("ctbgyp_sinoperacion.kwd");
  totales.clear();
  for (const std::string& r : sin2)
    if (r.rfind("|totalgen|", 0) == 0) totales.push_back(r);
  EXPECT_EQ(totales, (std::vector<std::string>{subtotal("PERDIDA BRUTA", "-120.00"),
                                               subtotal("PERDIDA NETA", "-90.00")}));

  // The closing counted: every section at zero, "UTILIDAD".
  dejarMarca("Balance General", "ChkCierre", true);
  clic(*f, "Estado de Resultados");
  forms::headless::pickDate(*f, "DTPicker1", "2025/01/01");
  forms::headless::pickDate(*f, "DTPicker2", "2025/03/31");
  generar();
  const auto cerrado = compararConDorado("ctbgyp_cierre.kwd");
  totales.clear();
  for (const std::string& r : cerrado)
    if (r.rfind("|totalgen|", 0) == 0) totales.push_back(r);
  EXPECT_EQ(totales, (std::vector<std::string>{subtotal("UTILIDAD BRUTA", "0.00"),
                                               subtotal("UTILIDAD OPERACIONAL", "0.00"),
                                               subtotal("UTILIDAD NETA", "0.00")}));

  // Branch 02: the salaries alone, in their section.
  dejarMarca("Balance General", "ChkCierre", false);
  clic(*f, "Estado de Resultados");
  forms::headless::pickDate(*f, "DTPicker1", "2025/01/01");
  forms::headless::pickDate(*f, "DTPicker2", "2025/03/31");
  elegir("CboSuc", "02");
  generar();
  const auto sucursal = compararConDorado("ctbgyp_suc02.kwd");
  totales.clear();
  for (const std::string& r : sucursal)
    if (r.rfind("|totalgen|", 0) == 0) totales.push_back(r);
  EXPECT_EQ(totales, (std::vector<std::string>{subtotal("UTILIDAD BRUTA", "0.00"),
                                               subtotal("PERDIDA OPERACIONAL", "-50.00"),
                                               subtotal("PERDIDA NETA", "-50.00")}));
  EXPECT_EQ(filasDeCorridas(), 0u);

  // No profit and loss account moved: the statements' no-rows message.
  clic(*f, "Estado de Resultados");
  forms::headless::pickDate(*f, "DTPicker1", "2025/01/01");
  forms::headless::pickDate(*f, "DTPicker2", "2025/01/31");
  sinArchivo(kSinRegistrosEstados, kTituloEstados, 16);
  EXPECT_EQ(filasDeCorridas(), 0u);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
