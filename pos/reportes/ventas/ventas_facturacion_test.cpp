// The invoicing reports of the register's company on the sales of
// ventas_facturacion_fixture.h: sales by reference grouped and exportable,
// with and without the margin, against their golden files; the third-party
// box; a period into the next year; the invoicing summary and the payment
// forms on documents with several payment rows and none; a failing
// statement and a year without tables; and the edited columns.
#include <algorithm>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "platform/records/utf8.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/ventas/ventas_facturacion_fixture.h"
#include "reporting/entradas_lista.h"
#include "reporting/panel_informes.h"
#include "reporting/ventas/consulta_punto_venta.h"

namespace teskal::pos::reportes::testing {
namespace {

constexpr const char* kReferencia = "Ventas por Referencia";

std::size_t caracteres(const std::string& s) { return records::decodeUtf8(s).size(); }

// The section marker of each record after the template's.
std::vector<std::string> marcas(const std::vector<std::string>& l) {
  std::vector<std::string> r;
  for (std::size_t i = 1; i < l.size(); ++i) r.push_back(l[i].substr(0, l[i].find("¬", 2) + 2));
  return r;
}

class FacturacionPosReporteTest : public FacturacionPosTest {
 protected:
  std::vector<std::string> referencia(bool exportable, const char* titulo = kReferencia,
                                      const char* dorado = nullptr) {
    elegir(titulo, {2024, 3, 1}, {2024, 3, 31});
    marcar("ChkExporta", exportable);
    return correr(dorado);
  }
};

// Averages (2 decimals) and the margin's quotient (5) are truncated toward
// zero, also where the quotient lies within a millionth below a step.
TEST(CocienteTruncado, TowardZeroAtItsScale) {
  struct Caso {
    const char *a, *b;
    int escala;
    const char* esperado;
  };
  for (const Caso& c :
       {Caso{"99999.99", "1000000", 2, "0.09"}, Caso{"-99999.99", "1000000", 2, "-0.09"},
        Caso{"10", "4", 2, "2.50"}, Caso{"2", "3", 2, "0.66"},
        Caso{"99999.98", "99999.99", 5, "0.99999"}, Caso{"80", "100", 5, "0.80000"}}) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(
        reporting::cocienteTruncado(Decimal::fromString(c.a), Decimal::fromString(c.b), c.escala)
            .toString(c.escala),
        c.esperado);
  }
}

TEST_F(FacturacionPosReporteTest, SalesByReferenceGroupedByFamilyGroupAndSubgroup) {
  facturacion();
  const auto l = referencia(false, kReferencia, "venreferencia_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENREFERENCIA.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/03/01¬2024/03/31¬ ¬");
  // A family whose first group has the code of the last family's still gets
  // its headers; a blank subgroup gets none; the credit note is a row of its own.
  EXPECT_EQ(marcas(l), (std::vector<std::string>{
                           "¬EMPRESA¬",  "¬familia¬", "¬grupo¬",   "¬subgrupo¬", "¬detalle¬",
                           "¬totsub¬",   "¬totgru¬",  "¬totfam¬",  "¬familia¬",  "¬grupo¬",
                           "¬subgrupo¬", "¬detalle¬", "¬detalle¬", "¬totsub¬",   "¬totgru¬",
                           "¬grupo¬",    "¬detalle¬", "¬totsub¬",  "¬totgru¬",   "¬totfam¬"}));
  // The sodas of FP 1 and FP 3, before the credit note's: quantity signed,
  // averages unsigned.
  const std::string p4 = l[12];
  EXPECT_EQ(caracteres(p4), 173u);
  EXPECT_NE(p4.find(std::string(13, ' ') + "-3.000¬"), std::string::npos) << p4;
  EXPECT_NE(p4.find("¬" + std::string(12, ' ') + "800.00¬"), std::string::npos) << p4;
  // The credit note's sale is summed with its stored sign, as the
  // invoices': 3,000 + 1,000 + 1,000.
  EXPECT_EQ(l.back().rfind("¬totfam¬Bebidas", 0), 0u);
  EXPECT_NE(l.back().find(std::string(13, ' ') + "5,000.00¬"), std::string::npos) << l.back();
}

// Two products of one group without subgroup (the soda's invoice and note
// rows after the juice): one after the other, the group closed once (a
// blank code equals the cleared one).
TEST_F(FacturacionPosReporteTest, RowsWithoutSubgroupCloseTheirGroupOnce) {
  facturacion();
  root().execute(
      "UPDATE mae_productos SET art_gru = 'JUG', art_sub = '' WHERE empresa = 7 AND "
      "art_codigo = 'P4'");
  const auto m = marcas(referencia(false));
  const auto cuantas = [&](const char* s) { return std::count(m.begin(), m.end(), s); };
  EXPECT_EQ(cuantas("¬totgru¬"), cuantas("¬grupo¬"));
  EXPECT_EQ(cuantas("¬totfam¬"), cuantas("¬familia¬"));
  const std::size_t ultimo =
      static_cast<std::size_t>(std::find(m.rbegin(), m.rend(), "¬grupo¬").base() - m.begin() - 1);
  ASSERT_LT(ultimo + 4, m.size());
  EXPECT_EQ(std::vector<std::string>(m.begin() + static_cast<long>(ultimo), m.end()),
            (std::vector<std::string>{"¬grupo¬", "¬detalle¬", "¬detalle¬", "¬detalle¬", "¬totsub¬",
                                      "¬totgru¬", "¬totfam¬"}));
}

TEST_F(FacturacionPosReporteTest, SalesByReferenceExportableIsOneLinePerRow) {
  facturacion();
  const auto l = referencia(true, kReferencia, "venreferenciae_pos.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENREFERENCIAE.KWX");
  for (std::size_t i = 2; i < l.size(); ++i) {
    EXPECT_EQ(l[i].rfind("¬detalle¬", 0), 0u);
    EXPECT_EQ(caracteres(l[i]), 599u) << l[i];
  }
}

TEST_F(FacturacionPosReporteTest, TheMarginOfEachRowAndLevelAndAZeroSale) {
  facturacion();
  // A gift: no sale, so its margin is 0.00.
  const std::string c = documento("FP", "7", "2024-03-10", 6);
  lineaCosto(c, "P1", "-1", "-100.00", "0.00");
  const auto l = referencia(false, kInformeUtilidad, "venutilref_pos.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENUTILREF.KWX");
  auto margen = [](const std::string& r) { return r.substr(r.size() - 13); };
  for (const std::string& r : l)
    if (r.rfind("¬detalle¬", 0) == 0 || r.rfind("¬tot", 0) == 0) {
      EXPECT_EQ(caracteres(r), 183u) << r;
    }
  // The quotient of the magnitudes, negative when exactly one amount is: a
  // sale's line total is stored negative. Soap: cost -900 of 1,500 gives
  // 160.00; the sodas -2,400 of 3,000, 180.00; the family ASE as its row.
  EXPECT_EQ(margen(l[5]), "¬   160.00¬");
  EXPECT_EQ(margen(l[8]), "¬   160.00¬");
  EXPECT_EQ(margen(l[15]), "¬   180.00¬");
  bool cero = false;
  for (const std::string& r : l)
    if (r.rfind("¬detalle¬P1 ", 0) == 0) cero = margen(r) == "¬     0.00¬";
  EXPECT_TRUE(cero);
  const auto e = referencia(true, kInformeUtilidad);
  ASSERT_GT(e.size(), 2u);
  EXPECT_EQ(e[0], "TEMPLATE=REPORTES\\VENUTILREFE.KWX");
  EXPECT_EQ(caracteres(e[2]), 609u);
}

TEST_F(FacturacionPosReporteTest, TheThirdPartyBoxKeepsTenDigitIdsAndSkipsTheRest) {
  facturacion();
  std::string diez, once;
  for (int n = 3; n <= 11; ++n) diez += nitPrueba(n) + ",";
  once = diez + nitPrueba(6) + "," + nitPrueba(2);  // the second third party eleventh
  diez += nitPrueba(2);                             // and tenth
  struct Caso {
    std::string txtTer;
    std::size_t detalles;  // of the exportable file
  };
  const Caso casos[] = {
      {"", 4},
      {",", 4},
      {"12a", 4},
      {nitPrueba(2), 1},
      {" " + nitPrueba(2) + ",12a", 1},
      // An id of 20 digits is bound whole and finds no one.
      {"12345678901234567890", 0},
      {diez, 2},
      {once, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.txtTer);
    elegir(kReferencia, {2024, 3, 1}, {2024, 3, 31});
    forms::headless::type(*form_, "TxtTer", c.txtTer);
    marcar("ChkExporta", true);
    if (c.detalles == 0) {
      h.messages.clear();
      generar();
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
      continue;
    }
    EXPECT_EQ(correr().size(), c.detalles + 2);
  }
}

TEST_F(FacturacionPosReporteTest, APeriodIntoTheNextYearReadsTheStartYear) {
  facturacion();
  elegir(kReferencia, {2023, 12, 1}, {2024, 1, 31});
  marcar("ChkExporta", true);
  const auto l = correr();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_NE(l[2].find("P4"), std::string::npos);
}

TEST_F(FacturacionPosReporteTest, TheInvoicingSummaryWithSeveralPaymentRowsAndNone) {
  facturacion();
  elegir("Resumen de Facturación", {2024, 3, 1}, {2024, 3, 31});
  const auto l = correr("venfacrespos.kwd");
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFACRESPOS.KWX");
  EXPECT_EQ(marcas(l), (std::vector<std::string>{"¬EMPRESA¬", "¬detalle¬", "¬detalle¬", "¬fpago¬",
                                                 "¬detalle¬", "¬detalle¬", "¬total¬"}));
  EXPECT_EQ(l[3].rfind("¬detalle¬FP   ¬1", 0), 0u);
  EXPECT_NE(l[3].find("¬2024/03/05¬ 9:05¬"), std::string::npos) << l[3];
  EXPECT_EQ(caracteres(l[3]), 312u);
  EXPECT_EQ(caracteres(l[4]), 34u);
  // FP 3 has no payment rows: a blank type and 0; FP 5 is voided.
  EXPECT_NE(l[5].find("¬" + std::string(10, ' ') + "¬" + std::string(14, ' ') + "0¬"),
            std::string::npos)
      << l[5];
  EXPECT_NE(l[6].find("** Anulado **"), std::string::npos);
  EXPECT_EQ(l[7], "¬total¬" + std::string(10, ' ') + "5,500¬" + std::string(14, ' ') + "0¬" +
                      std::string(12, ' ') + "620¬" + std::string(14, ' ') + "0¬" +
                      std::string(14, ' ') + "0¬" + std::string(14, ' ') + "0¬" +
                      std::string(10, ' ') + "6,120¬" + std::string(10, ' ') + "4,930¬");
  // Only the box's first 500 characters are read: an id past them narrows
  // nothing.
  elegir("Resumen de Facturación", {2024, 3, 1}, {2024, 3, 31});
  forms::headless::type(*form_, "TxtTer", std::string(500, ' ') + nitPrueba(2));
  EXPECT_EQ(correr().size(), 8u);
}

// An invoice whose receivable lines credit more than they debit: its cxc
// by its magnitude, and the line totals hold no sign (6,120 then 7,000
// less gives 880).
TEST_F(FacturacionPosReporteTest, TheSummarysLineTotalsKeepNoSign) {
  facturacion();
  documento("FP", "7", "2024-03-10", 1);
  root().execute(
      "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec) VALUES "
      "(7, 'FP', '7', '2024-03-10')");
  data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
  root().execute(
      "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_tiplin, lmov_debito, "
      "lmov_credito) VALUES (?, '130505', ?, 'CXC', 0, 7000)",
      {rs["id"].str(), data::Value::decimal(nitPrueba(1).c_str())});
  elegir("Resumen de Facturación", {2024, 3, 1}, {2024, 3, 31});
  const auto l = correr();
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[7].rfind("¬detalle¬FP   ¬7", 0), 0u) << l[7];
  EXPECT_NE(l[7].find("¬" + std::string(10, ' ') + "7,000¬"), std::string::npos) << l[7];
  EXPECT_EQ(l[8], "¬total¬" + std::string(10, ' ') + "5,500¬" + std::string(14, ' ') + "0¬" +
                      std::string(12, ' ') + "620¬" + std::string(14, ' ') + "0¬" +
                      std::string(14, ' ') + "0¬" + std::string(14, ' ') + "0¬" +
                      std::string(12, ' ') + "880¬" + std::string(10, ' ') + "4,930¬");
}

TEST_F(FacturacionPosReporteTest, PaymentFormsPerVoucherTypeAndAnInvoiceWithoutThem) {
  facturacion();
  elegir("Formas de Pago Facturación", {2024, 3, 1}, {2024, 3, 31});
  const auto l = correr("venfacfpago_pos.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFACFPAGO.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/03/01¬2024/03/31¬");
  const std::string pad100 = "Caja general" + std::string(88, ' ');
  EXPECT_EQ(l[2], "¬detalle¬FE   ¬00000001¬Crédito   ¬110505" + std::string(14, ' ') + "¬" +
                      pad100 + "¬Crédito   ¬" + std::string(14, ' ') + "1,500.00¬");
  EXPECT_EQ(l[3], "¬detalle¬FP   ¬00000001¬" + std::string(10, ' ') + "¬" + std::string(20, ' ') +
                      "¬" + std::string(100, ' ') + "¬" + std::string(10, ' ') + "¬" +
                      std::string(18, ' ') + "0.00¬");
  // Narrowed to a voucher type of the list.
  elegir("Formas de Pago Facturación", {2024, 3, 1}, {2024, 3, 31});
  forms::ComboBox& tipos = form_->combo("CboTipoCom");
  forms::headless::chooseIndex(
      *form_, "CboTipoCom",
      tipos.find(reporting::entrada::codigoNombre("FE", "Factura electrónica")));
  EXPECT_EQ(correr().size(), 3u);
}

// A payment too long for its column keeps the low digits the column holds:
// fourteen in the payment forms' value, eleven in the summary's.
TEST_F(FacturacionPosReporteTest, AFigureTooLongForItsColumnKeepsItsLowDigits) {
  facturacion();
  root().execute("UPDATE movinv_fpg_2024 SET fpg_valor = 123456789012345.67 WHERE fpg_tipo = ?",
                 {"Crédito"});
  struct Caso {
    const char* titulo;
    const char* marca;  // the record of the payment
    std::string fin;    // how it ends
  };
  const Caso casos[] = {
      {"Formas de Pago Facturación", "¬detalle¬FE   ", "Crédito   ¬ 23,456,789,012,345.67¬"},
      {"Resumen de Facturación", "¬detalle¬FE   ", "Crédito   ¬ 56,789,012,345¬"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    elegir(c.titulo, {2024, 3, 1}, {2024, 3, 31});
    const auto l = correr();
    const auto r = std::find_if(l.begin(), l.end(),
                                [&](const std::string& x) { return x.rfind(c.marca, 0) == 0; });
    ASSERT_NE(r, l.end());
    EXPECT_EQ(r->substr(r->size() - c.fin.size()), c.fin) << *r;
  }
}

// The header's caption gives the zone's characters 7-26 at their whole
// width, ten blanks and the one after the caption.
TEST_F(FacturacionPosReporteTest, TheZoneCaptionKeepsItsTwentyCharacters) {
  facturacion();
  elegir(kReferencia, {2024, 3, 1}, {2024, 3, 31});
  forms::ComboBox& zonas = form_->combo("CboZon");
  forms::headless::chooseIndex(*form_, "CboZon",
                               zonas.find(reporting::entrada::codigoNombre("Z1", "Norte")));
  marcar("ChkExporta", true);
  const auto l = correr();
  ASSERT_GT(l.size(), 2u);
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/03/01¬2024/03/31¬Zona : - Norte" +
                      std::string(13 + 10 + 1, ' ') + "¬");
}

// A statement that names a table which does not exist (a year without
// movement tables, or a master gone) ends the run silently, writing nothing.
TEST_F(FacturacionPosReporteTest, AMissingTableOrAYearWithoutTablesEndsSilently) {
  facturacion();
  const char* titulos[] = {kReferencia, kInformeUtilidad, "Resumen de Facturación",
                           "Formas de Pago Facturación"};
  for (const char* t : titulos) {
    SCOPED_TRACE(t);
    for (bool sinAnio : {false, true}) {
      elegir(t, sinAnio ? forms::Date{2019, 3, 1} : forms::Date{2024, 3, 1},
             sinAnio ? forms::Date{2019, 3, 31} : forms::Date{2024, 3, 31});
      // The lists were read with the table there; the statement goes without.
      if (!sinAnio) root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
      h.messages.clear();
      generar();
      if (!sinAnio) root().execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes");
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_FALSE(hayArchivos());
    }
    // The next run works.
    elegir(t, {2024, 3, 1}, {2024, 3, 31});
    h.messages.clear();
    EXPECT_FALSE(correr().empty());
  }
}

// A failure before any column is read quotes the label the last step set,
// here the earlier run's: the run names no method of its own.
TEST_F(FacturacionPosReporteTest, AFailureAtTheStatementQuotesTheLabelLeftBefore) {
  facturacion();
  for (const char* t :
       {kReferencia, kInformeUtilidad, "Resumen de Facturación", "Formas de Pago Facturación"}) {
    SCOPED_TRACE(t);
    elegir(t, {2024, 3, 1}, {2024, 3, 31});
    EXPECT_FALSE(correr().empty());
    const std::string antes = reporting::camposInformes().metodoError.str();
    ASSERT_EQ(antes.find("REPORTE"), std::string::npos) << antes;
    const auto mensajes = generarConFalla("mae_comprobantes");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].rfind("Se generó error en el Método " + antes + "-  Error Id. ", 0), 0u)
        << mensajes[0];
    EXPECT_FALSE(hayArchivos());
  }
}

TEST_F(FacturacionPosReporteTest, NoRowsShowTheMessageAndWriteNoFile) {
  facturacion();
  for (const char* t : {kReferencia, "Resumen de Facturación", "Formas de Pago Facturación"}) {
    SCOPED_TRACE(t);
    elegir(t, {2024, 3, 31}, {2024, 3, 1});  // inverted
    h.messages.clear();
    generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Reportes");
    EXPECT_FALSE(hayArchivos());
  }
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
