// The invoicing reports on the invoices of ventas_facturacion_fixture.h:
// each data file against its golden copy, the voucher's amounts and the
// payment rows, the voided invoice, the credit note lowering the totals, the
// invoice without a voucher left out, the year end and the daily fiscal
// report's parts; the routines' rows from an ordinary user's session.
#include "common/report/informe_comun.h"
#include "common/text/text_routines.h"
#include "erp/reports/ventas/ventas_facturacion_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class ResumenFacturasTest : public FacturacionBase {
 protected:
  void TearDown() override {
    restoreRoutines({"sp_reporte_ventas_fiscal"});
    FacturacionBase::TearDown();
  }
  // The records of one section, blanks at their end removed.
  static std::vector<std::string> seccion(const std::vector<std::string>& l, const char* nombre) {
    std::vector<std::string> r;
    for (const std::string& x : l)
      if (x.rfind(nombre, 0) == 0) r.push_back(common::sinBlancosFinales(x));
    return r;
  }
  std::vector<std::string> dorado(const char* titulo, const char* nombre,
                                  const char* desde = "2024/03/01",
                                  const char* hasta = "2024/03/31") {
    panel(titulo, desde, hasta);
    generar();
    return compararConDorado(nombre);
  }
};

TEST_F(ResumenFacturasTest, InvoiceSummaryWithTheVoucherAmountsAndPaymentRows) {
  const auto l = dorado("Resumen de Facturación", "venfacresfp.kwd");
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFACRESFP.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/01|2024/03/31|");
  const auto d = seccion(l, "|detalle|");
  ASSERT_EQ(d.size(), 4u);
  // FV 1: 09:05, no payment row; FV 2: 00:15, its first payment on the
  // line and the second in a payment record; FV 3 voided; FV 4 (no voucher) absent.
  EXPECT_EQ(d[0].substr(0, 51), "|detalle|FV   |1                 |2024/03/07| 9:05|");
  EXPECT_EQ(d[0].substr(221), "          |          |              0|");
  EXPECT_EQ(d[1].substr(45, 6), "  :15|");
  EXPECT_EQ(d[1].substr(93, 128),
            "          1,500|            100|            190|             80|             37|"
            "              0|              0|          1,633|");
  EXPECT_EQ(d[1].substr(221), "EFECTIVO  |Contado   |            633|");
  EXPECT_EQ(l[5],
            "|fpago|CREDITO   |Cr\xE9"
            "dito   |          1,000|");  // Windows-1252
  EXPECT_EQ(d[2].substr(72, 21), "** anulado **       |");
  EXPECT_EQ(d[2].substr(93, 16), "              0|");
  EXPECT_EQ(d[2].substr(221), "EFECTIVO  |Contado   |              0|");
  // The credit note's net amounts are negative.
  EXPECT_EQ(d[3].substr(9, 6), "NC   |");
  EXPECT_EQ(d[3].substr(93, 16), "           -500|");
  // 6000 + 1500.75 - 500: cents added before they are cut; the note lowers every total.
  EXPECT_EQ(common::sinBlancosFinales(l[8]),
            "|total|          7,000|            100|          1,235|             80|"
            "             37|              0|              0|          8,178|          2,228|");
}

TEST_F(ResumenFacturasTest, InvoiceSummaryPaymentValuesPrintAndAddWithoutSign) {
  // The note's refund stored negative: on its line and in the payment total
  // it counts as 595.
  root().execute(
      "UPDATE movinv_fpg_2024 p JOIN movinv_cab_2024 c ON c.cab_id = p.cab_id "
      "SET p.fpg_valor = -595 WHERE c.cab_tip = 'NC'");
  panel("Resumen de Facturación", "2024/03/01", "2024/03/31");
  const auto l = correr();
  const auto d = seccion(l, "|detalle|");
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[3].substr(221), "EFECTIVO  |Contado   |            595|");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(common::sinBlancosFinales(l.back()).substr(7 + 16 * 8), "          2,228|");
}

TEST_F(ResumenFacturasTest, InvoiceSummaryFiltersBoundAndTheStartYearOnly) {
  struct Caso {
    const char* nombre;
    std::function<void()> filtro;
    std::vector<std::string> documentos;
  };
  const Caso casos[] = {
      {"todo", [] {}, {"FV   |1", "FV   |2", "FV   |3", "NC   |1"}},
      {"zona", [this] { elegir("CboZon", "Z2"); }, {"FV   |2", "NC   |1"}},
      {"vendedor", [this] { elegir("CboVen", "Vendedora Dos"); }, {"FV   |2", "NC   |1"}},
      {"tipo", [this] { elegir("CboTipoCom", "NC"); }, {"NC   |1"}},
      // The voucher lines' third party; "x" compares as 0, which no line carries.
      {"tercero",
       [this] { forms::headless::type(*f, "TxtTer", " ,x, 900300400"); },
       {"FV   |2", "NC   |1"}},
      {"solo comas",
       [this] { forms::headless::type(*f, "TxtTer", " , ,"); },
       {"FV   |1", "FV   |2", "FV   |3", "NC   |1"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    panel("Resumen de Facturación");
    c.filtro();
    const auto l = correr();
    std::vector<std::string> docs;
    for (const std::string& d : seccion(l, "|detalle|"))
      docs.push_back(common::sinBlancosFinales(d.substr(9, 7)));
    EXPECT_EQ(docs, c.documentos);
  }
  // December to January: the start year's tables only (FV 5, not FV 6).
  panel("Resumen de Facturación", "2024/12/01", "2025/01/31");
  const auto l = correr();
  ASSERT_EQ(seccion(l, "|detalle|").size(), 1u);
  EXPECT_EQ(seccion(l, "|detalle|")[0].substr(9, 7), "FV   |5");
  // An inverted range: no rows.
  panel("Resumen de Facturación", "2024/03/31", "2024/03/01");
  sinRegistros();
}

// Every entry of TxtTer is compared as a number, whatever it holds: one that
// is no number as 0, one of 20 digits past any id matching nothing.
TEST_F(ResumenFacturasTest, InvoiceSummariesCompareEveryTypedEntryAsANumber) {
  // FV 1's receivable line without a third party.
  root().execute(
      "UPDATE movctb_det_2024 d JOIN movctb_cab_2024 m ON m.id = d.mov_id SET d.lmov_ter = 0 "
      "WHERE m.mov_tipo = 'FV' AND m.mov_num = '1' AND d.lmov_tiplin = 'CXC'");
  struct Caso {
    const char* titulo;
    const char* terceros;
    std::vector<std::string> documentos;  // empty: the no-records message
  };
  const Caso casos[] = {
      {"Resumen de Facturación", "x", {"FV   |1"}},
      {"Resumen de Facturación", "abc, 900300400", {"FV   |1", "FV   |2", "NC   |1"}},
      {"Resumen de Facturación", "99999999999999999999", {}},
      {"Resumen de Facturas con Vendedor", "x", {}},
      {"Resumen de Facturas con Vendedor", "99999999999999999999, 900300400", {"FV   |2"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.titulo) + ": " + c.terceros);
    panel(c.titulo);
    forms::headless::type(*f, "TxtTer", c.terceros);
    if (c.documentos.empty()) {
      sinRegistros();
      continue;
    }
    const auto l = correr();
    std::vector<std::string> docs;
    for (const std::string& d : seccion(l, "|detalle|"))
      docs.push_back(common::sinBlancosFinales(d.substr(9, 7)));
    EXPECT_EQ(docs, c.documentos);
  }
  // FV 1 with its receivable line only.
  panel("Resumen de Facturación");
  forms::headless::type(*f, "TxtTer", "x");
  const auto d = seccion(correr(), "|detalle|");
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].substr(93, 128),
            "              0|              0|              0|              0|              0|"
            "              0|              0|          7,140|");
}

// A zone whose code is blank is still chosen: every report of the three
// compares the documents' zone with it, and none has it.
TEST_F(ResumenFacturasTest, AChosenEntryWithABlankCodeSetsItsCondition) {
  root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (?, '', 'Sin zona')",
                 {kEmpresa});
  for (const char* titulo : {"Resumen de Facturación", "Resumen de Facturas con Vendedor",
                             "Formas de Pago Facturación"}) {
    SCOPED_TRACE(titulo);
    panel(titulo);
    EXPECT_FALSE(correr().empty());  // every document while no zone is chosen
    panel(titulo);
    elegir("CboZon", "      - Sin zona");
    sinRegistros();
  }
}

TEST_F(ResumenFacturasTest, InvoiceSummaryBySellerOneSideOfEachLine) {
  const auto l = dorado("Resumen de Facturas con Vendedor", "venfacresven.kwd");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFACRESVEN.KWX");
  const auto d = seccion(l, "|detalle|");
  ASSERT_EQ(d.size(), 3u);  // invoices only: the credit note's type is no invoice
  EXPECT_EQ(d[1].substr(93, 38), "        72000222|Vendedora Dos       |");
  EXPECT_EQ(d[1].substr(131),
            "         $1,500|           $100|           $190|            $80|"
            "            $37|             $0|             $0|         $1,633|");
  EXPECT_EQ(d[2].substr(72, 21), "** anulado **       |");
  // The receivables' total, one side only (the voided invoice's 999 out); the ninth zero.
  EXPECT_EQ(common::sinBlancosFinales(l[6]).substr(119), "         $8,773|             $0|");
}

TEST_F(ResumenFacturasTest, PaymentFormsOfTheActiveInvoices) {
  const auto l = dorado("Formas de Pago Facturación", "venfacfpago.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFACFPAGO.KWX");
  // FV 1 without payment rows; FV 2 and FV 4 in cash counted together; the
  // voided FV 3 and the credit note out.
  EXPECT_EQ(l[3].substr(0, 56), "|detalle|FV   |00000001|          |                    |");
  EXPECT_EQ(l[3].substr(167), "|                  0.00|");
  EXPECT_EQ(l[4].substr(0, 56), "|detalle|FV   |00000001|CREDITO   |130505              |");
  EXPECT_EQ(l[4].substr(56, 21), "Clientes nacionales  ");
  EXPECT_EQ(l[5].substr(0, 35), "|detalle|FV   |00000002|EFECTIVO  |");
  EXPECT_EQ(l[5].substr(168), "              2,133.39|");
}

// A sum past the fourteen integer digits of its column is starred: its
// lowest digits alone would read as another, plausible amount.
TEST_F(ResumenFacturasTest, PaymentFormsStarASumTooLongForItsColumn) {
  root().execute(
      "UPDATE movinv_fpg_2024 SET fpg_valor = 123456789012345.67 WHERE fpg_fpago = 'CREDITO'");
  panel("Formas de Pago Facturación");
  const auto l = correr();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[4].substr(0, 35), "|detalle|FV   |00000001|CREDITO   |");
  EXPECT_EQ(l[4].substr(168), std::string(22, '*') + "|");
  EXPECT_EQ(l[5].substr(168), "              2,133.39|");
}

TEST_F(ResumenFacturasTest, DailyFiscalReportOfABranch) {
  panel("Comprobante Informe Diario Fiscal");
  elegir("CboSuc", "01");
  generar();
  const auto l = compararConDorado("venfiscal.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFISCAL.KWX");
  EXPECT_EQ(l[1].rfind("|EMPRESA|Comercial Andina|", 0), 0u);
  EXPECT_EQ(seccion(l, "|titcom|").size(), 2u);
  EXPECT_EQ(seccion(l, "|titfam|").size(), 2u);
  const auto medios = seccion(l, "|linmedp|");
  ASSERT_FALSE(medios.empty());
  // Transactions print with two decimals.
  EXPECT_NE(std::find_if(medios.begin(), medios.end(),
                         [](const std::string& x) {
                           return x.find("|              1.00|") != std::string::npos;
                         }),
            medios.end());
  // The sales before discounts are the lines' subtotals (6,000 + 1,500.75 -
  // 500), the discounts counted once: the income is what the invoices and
  // the note charged, 7,140 + 1,670.89 - 595.
  EXPECT_NE(std::find(medios.begin(), medios.end(),
                      "|linmedp|Total Ventas" + std::string(38, ' ') + "|---->|" +
                          std::string(18, ' ') + "|          7,001.00|"),
            medios.end());
  EXPECT_EQ(seccion(l, "|totmedp|TOTAL DE INGRESOS")[0],
            "|totmedp|TOTAL DE INGRESOS POR VENTAS|||          8,216.00|");
}

// The discounts come negative and round to the nearest unit as the others
// do: -100.30 is -100, never -99 (adding a half and cutting toward zero),
// and the income keeps 8,216.
TEST_F(ResumenFacturasTest, DailyFiscalReportRoundsANegativeDiscountToItsNearestUnit) {
  root().execute("UPDATE movinv_ven_2024 SET ven_desc_val = 100.30 WHERE ven_desc_val = 100");
  panel("Comprobante Informe Diario Fiscal");
  elegir("CboSuc", "01");
  const auto l = correr();
  const auto medios = seccion(l, "|linmedp|Descuentos");
  ASSERT_EQ(medios.size(), 1u);
  EXPECT_EQ(medios[0].substr(medios[0].size() - 20), "|           -100.00|");
  ASSERT_EQ(seccion(l, "|totmedp|TOTAL DE INGRESOS").size(), 1u);
  EXPECT_EQ(seccion(l, "|totmedp|TOTAL DE INGRESOS")[0],
            "|totmedp|TOTAL DE INGRESOS POR VENTAS|||          8,216.00|");
}

TEST_F(ResumenFacturasTest, DailyFiscalReportNeedsABranchAndPaymentMeans) {
  panel("Comprobante Informe Diario Fiscal");
  forms::headless::chooseIndex(*f, "CboSuc", 0);  // the blank entry
  h.pointers.clear();
  // The counter of names: the report takes one before it checks the branch.
  const auto numero = [] {
    return std::stol(common::nombreArchivoInforme('R').stem().string().substr(1));
  };
  const long antes = numero();
  f->generar();
  EXPECT_EQ(numero(), antes + 2);
  EXPECT_TRUE(h.pointers.empty()) << "no busy pointer before the branch is read";
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar una sucursal para generar el informe");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida parámetros completos");
  EXPECT_EQ(h.messages[0].style, 16);
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
  // No documents of the branch in the range: nothing written, the pointer
  // busy while the parts were asked.
  panel("Comprobante Informe Diario Fiscal", "2024/04/01", "2024/04/30");
  elegir("CboSuc", "01");
  h.pointers.clear();
  sinRegistros();
  EXPECT_NE(std::find(h.pointers.begin(), h.pointers.end(), forms::pointer::kHourglass),
            h.pointers.end());
  // Voucher ranges but no payment means: the no-rows message; the file,
  // written with the parts that had rows, stays.
  root().execute("DELETE FROM movinv_fpg_2024");
  panel("Comprobante Informe Diario Fiscal");
  elegir("CboSuc", "01");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  h.messages.clear();
  EXPECT_EQ(archivos().size(), 1u);
}

// The routine gets the branch list's first five characters as they are,
// trailing blanks kept, in lower case.
TEST_F(ResumenFacturasTest, DailyFiscalReportSendsTheBranchCodeWithItsBlanks) {
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_ventas_fiscal(IN p_empresa INT UNSIGNED, IN p_suc "
      "VARCHAR(5), IN p_fecini VARCHAR(10), IN p_fecfin VARCHAR(10), IN p_parte VARCHAR(1)) SQL "
      "SECURITY INVOKER BEGIN DECLARE m VARCHAR(40) DEFAULT CONCAT('[', p_suc, ']'); SIGNAL "
      "SQLSTATE '45000' SET MESSAGE_TEXT = m; END");
  panel("Comprobante Informe Diario Fiscal");
  elegir("CboSuc", "01");
  const std::string codigo = f->combo("CboSuc").text().substr(0, 5);
  ASSERT_EQ(codigo.size(), 5u);
  ASSERT_EQ(codigo.back(), ' ') << "a code shorter than its five characters";
  h.messages.clear();
  f->generar();
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages[0].text.find("[" + common::enMinusculas(codigo) + "]"), std::string::npos)
      << h.messages[0].text;
}

TEST_F(ResumenFacturasTest, FiscalRoutinePartsFromAnOrdinarySession) {
  struct Caso {
    const char* parte;
    std::vector<std::string> filas;
  };
  const Caso casos[] = {
      {"d", {"FV|1|3", "NC|1|1"}},
      // The credit note's line apart: its rates differ.
      {"a", {"ASE|P3|500.25", "BEB|P1|6000.00", "BEB|P2|-500.00", "BEB|P2|1000.50"}},
      {"c", {"CREDITO|1|1000.00", "EFECTIVO|2|38.39"}},
  };
  createUser(uniqueId("vera"), "Vera Ventas", "U", 0, "", "Clave.2024");
  data::Connection c(userConnectionText(uniqueId("vera"), "Clave.2024"));
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.parte);
    data::Recordset rs(c, "CALL sp_reporte_ventas_fiscal(?, '01', '2024/03/01', '2024/03/31', ?)",
                       {kEmpresa, k.parte});
    std::vector<std::string> filas;
    for (; !rs.eof(); rs.moveNext()) {
      if (std::string(k.parte) == "d")
        filas.push_back(rs["cab_tip"].str() + "|" + rs["minimo"].str() + "|" + rs["maximo"].str());
      else if (std::string(k.parte) == "a")
        filas.push_back(rs["art_fam"].str() + "|" + rs["det_cod"].str() + "|" +
                        rs["total_base"].str());
      else
        filas.push_back(rs["fpg_fpago"].str() + "|" + rs["transacciones"].str() + "|" +
                        rs["valor"].str());
    }
    EXPECT_EQ(filas, k.filas);
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
