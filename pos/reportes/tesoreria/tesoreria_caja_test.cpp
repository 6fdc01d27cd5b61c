// The register's cash reports on tesoreria_fixture.h: the cash closing of a
// day and of a range, the other register's sales and base left out, a day
// without base, the return's credit note, a range into the next year; the
// cash receipts with several payment lines, an annulled one and a type that
// is no receipt; and the frame: a failure at the statement, at a row move and
// at the write, a year without tables and no rows.
#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/pos_records.h"
#include "platform/data/year.h"
#include "platform/records/utf8.h"
#include "pos/reportes/tesoreria/tesoreria.h"
#include "pos/reportes/tesoreria/tesoreria_fixture.h"
#include "reporting/entradas_lista.h"
#include "reporting/panel_informes.h"
#include "reporting/tesoreria/tesoreria.h"

namespace teskal::pos::reportes::testing {
namespace {

std::string derechaTes(const std::string& s, std::size_t ancho) {
  return std::string(ancho - records::decodeUtf8(s).size(), ' ') + s;
}
std::string montoCaja(const char* s) { return derechaTes(s, 22); }

class CajaPosReporteTest : public TesoreriaPosTest {
 protected:
  std::vector<std::string> cierre(forms::Date desde, forms::Date hasta,
                                  const char* dorado = nullptr) {
    elegir("Cierre de Caja", desde, hasta);
    return correrTes(dorado);
  }
  std::vector<std::string> correrTes(const char* dorado = nullptr) { return lineasTes(dorado); }
};

TEST_F(CajaPosReporteTest, TheClosingOfADayByTypeAndPaymentForm) {
  cajaDia();
  recibos();
  const auto l = cierre({2024, 3, 5}, {2024, 3, 5}, "tescierre_pos.kwd");
  const std::vector<std::string> esperado = {
      "TEMPLATE=REPORTES\\TESCIERRE.KWX",
      "¬EMPRESA¬DEMO SAS¬2024/03/05¬2024/03/05¬",
      "¬tipodoc¬Base ¬",
      "¬detalle¬Base ¬Efectivo  ¬" + montoCaja("100,000.00") + "¬",
      "¬tottipodoc¬Base ¬" + montoCaja("100,000.00") + "¬",
      "¬tipodoc¬FP   ¬",
      "¬detalle¬FP   ¬Efectivo  ¬" + montoCaja("2,000.00") + "¬",
      "¬detalle¬FP   ¬T. Crédito¬" + montoCaja("1,430.00") + "¬",
      "¬tottipodoc¬FP   ¬" + montoCaja("3,430.00") + "¬",
      // The return's credit note, negative, under CxC by its account.
      "¬tipodoc¬NC   ¬",
      "¬detalle¬NC   ¬CxC       ¬" + montoCaja("-1,000.00") + "¬",
      "¬tottipodoc¬NC   ¬" + montoCaja("-1,000.00") + "¬",
      // The active receipt's payment lines; the annulled one is not summed.
      "¬tipodoc¬RC   ¬",
      "¬detalle¬RC   ¬Efectivo  ¬" + montoCaja("500.00") + "¬",
      "¬detalle¬RC   ¬Tarjeta Cr¬" + montoCaja("300.50") + "¬",
      "¬tottipodoc¬RC   ¬" + montoCaja("800.50") + "¬",
      "¬totalesfpago¬¬",
      "¬totfpago¬Efectivo  ¬" + montoCaja("102,500.00") + "¬",
      "¬totfpago¬T. Crédito¬" + montoCaja("1,430.00") + "¬",
      "¬totfpago¬CxC       ¬" + montoCaja("-1,000.00") + "¬",
      "¬totfpago¬Tarjeta Cr¬" + montoCaja("300.50") + "¬",
      "¬fininforme¬¬",
  };
  EXPECT_EQ(l, esperado);
}

TEST_F(CajaPosReporteTest, RangesRegistersAndYears) {
  cajaDia();
  recibos();
  // A 2023 sale of the register read by a range that starts that year.
  std::string c = venta("CAJA01", "FP", "88", "2023-12-31");
  pagoCon(c, "Contado", "Efectivo", "77.00");
  const std::string nc = voucher("NC", "5", "2024-03-07", 1, "Activo", "dvc");
  linea(nc, {"130505", 1, "0", "400.00", "CXC"});
  linea(nc, {"130510", 1, "0", "400.00", "CXC"});
  linea(nc, {"413505", 1, "800.00", "0", "ST"});
  // An advance taken at the register: listed by its payment form.
  c = venta("CAJA02", "FP", "89", "2024-03-08");
  pagoCon(c, "Anticipo", "Efectivo", "60.00");
  pagoCon(c, "Crédito", "Efectivo", "40.00");
  pagoCon(c, "Contado", "Efectivo", "25.00");
  struct Caso {
    const char* caja;
    forms::Date desde, hasta;
    std::vector<std::string> detalles;
  };
  const Caso casos[] = {
      // Two days: both bases in one row, the credit sale as CxC, the cheque.
      {"CAJA01",
       {2024, 3, 5},
       {2024, 3, 6},
       {"Base ¬Efectivo  ¬" + montoCaja("180,000.00"), "FE   ¬CxC       ¬" + montoCaja("1,500.00"),
        "FP   ¬Efectivo  ¬" + montoCaja("2,000.00"), "FP   ¬T. Crédito¬" + montoCaja("1,430.00"),
        "NC   ¬CxC       ¬" + montoCaja("-1,000.00"), "RC   ¬Cheque    ¬" + montoCaja("1,234.56"),
        "RC   ¬Efectivo  ¬" + montoCaja("500.00"), "RC   ¬Tarjeta Cr¬" + montoCaja("300.50")}},
      // The other register: its base and sale; the company's receipts and notes.
      {"CAJA02",
       {2024, 3, 5},
       {2024, 3, 5},
       {"Base ¬Efectivo  ¬" + montoCaja("50,000.00"), "FP   ¬Efectivo  ¬" + montoCaja("525.00"),
        "NC   ¬CxC       ¬" + montoCaja("-1,000.00"), "RC   ¬Efectivo  ¬" + montoCaja("500.00"),
        "RC   ¬Tarjeta Cr¬" + montoCaja("300.50")}},
      // A day without base.
      {"CAJA02", {2024, 3, 6}, {2024, 3, 6}, {"RC   ¬Cheque    ¬" + montoCaja("1,234.56")}},
      // A return of 800 on two receivable accounts, 400 each: both rows.
      {"CAJA02",
       {2024, 3, 7},
       {2024, 3, 7},
       {"NC   ¬CxC       ¬" + montoCaja("-400.00"), "NC   ¬CxC       ¬" + montoCaja("-400.00")}},
      // The advance and the cash sale summed under their payment type, the
      // credit sale apart as CxC.
      {"CAJA02",
       {2024, 3, 8},
       {2024, 3, 8},
       {"FP   ¬CxC       ¬" + montoCaja("40.00"), "FP   ¬Efectivo  ¬" + montoCaja("85.00")}},
      // Into the next year: the bases of the whole range, the rest of 2023.
      {"CAJA01",
       {2023, 12, 31},
       {2024, 3, 5},
       {"Base ¬Efectivo  ¬" + montoCaja("100,000.00"), "FP   ¬Efectivo  ¬" + montoCaja("77.00")}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.caja) + " " + std::to_string(k.desde.day));
    linkageCaja().caja = k.caja;
    std::vector<std::string> d;
    for (const std::string& r : seccion(cierre(k.desde, k.hasta), "¬detalle¬"))
      d.push_back(
          r.substr(std::string("¬detalle¬").size(), r.size() - std::string("¬detalle¬¬").size()));
    EXPECT_EQ(d, k.detalles);
  }
}

// Twenty-one payment forms: every one is listed and subtotalled, the first
// twenty totalled. An amount of 15 integer digits prints its 14 lowest.
TEST_F(CajaPosReporteTest, TwentyPaymentFormsAreTotalledAndALongAmountKeepsItsLowDigits) {
  linkageCaja().caja = "CAJA01";
  const std::string c = venta("CAJA01", "FP", "50", "2024-03-09");
  std::vector<std::string> detalles, totales;
  for (int i = 1; i <= 21; ++i) {
    const std::string forma = (i < 10 ? "F0" : "F") + std::to_string(i);
    pagoCon(c, "Contado", forma.c_str(), i == 1 ? "123456789012345.67" : "1.00");
    const std::string monto = montoCaja(i == 1 ? "23,456,789,012,345.67" : "1.00");
    detalles.push_back("¬detalle¬FP   ¬" + forma + "       ¬" + monto + "¬");
    if (i <= 20) totales.push_back("¬totfpago¬" + forma + "       ¬" + monto + "¬");
  }
  const auto l = cierre({2024, 3, 9}, {2024, 3, 9});
  EXPECT_EQ(seccion(l, "¬detalle¬"), detalles);
  EXPECT_EQ(seccion(l, "¬totfpago¬"), totales);
  EXPECT_EQ(
      seccion(l, "¬tottipodoc¬"),
      (std::vector<std::string>{"¬tottipodoc¬FP   ¬" + montoCaja("23,456,789,012,365.67") + "¬"}));
}

TEST_F(CajaPosReporteTest, TheDayTestsStatementIsTheReports) {
  cajaDia();
  const std::string sql = data::substituteYear(reporting::sentenciaCierreCaja(), "2024");
  const auto valores =
      reporting::valoresCierreCaja(7, "CAJA01              ", "2024/03/05", "2024/03/05");
  data::Recordset rs;
  rs.open(root(), sql, std::span<const data::Value>(valores));
  std::vector<std::string> filas;
  for (; !rs.eof(); rs.moveNext())
    filas.push_back(rs["tipo"].str() + "|" + rs["fpg_tipo"].str() + "|" + rs["total"].str());
  EXPECT_EQ(filas, (std::vector<std::string>{"Base Día|Efectivo|100000.00", "FP|Efectivo|2000.00",
                                             "FP|T. Crédito|1430.00", "NC|CxC|-1000.00"}));
}

TEST_F(CajaPosReporteTest, TheReceiptsPaymentLinesAndTheTotalOfTheActiveOnes) {
  recibos();
  elegir("Recibos de Caja", {2024, 3, 5}, {2024, 3, 6});
  const auto l = correrTes("tesrdcres_pos.kwd");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬2024/03/05¬2024/03/06¬");
  const std::string ter1 = "  10,000,000,000,001¬CLIENTE 1" + std::string(91, ' ') + "¬";
  EXPECT_EQ(l[2], "¬detalle¬RC   ¬1" + std::string(17, ' ') + "¬2024/03/05¬" + ter1 +
                      derechaTes("$500", 15) + "¬Efectivo  ¬110505" + std::string(14, ' ') +
                      "¬Activo    ¬");
  EXPECT_NE(l[3].find(derechaTes("$300", 15) + "¬Tarjeta Cr¬111005"), std::string::npos) << l[3];
  // The annulled receipt is listed at $0; the income voucher RX is no receipt.
  EXPECT_NE(l[4].find(derechaTes("$0", 15) + "¬Efectivo  ¬"), std::string::npos) << l[4];
  EXPECT_NE(l[4].find("¬Anulado"), std::string::npos);
  EXPECT_NE(l[5].find(derechaTes("$1,234", 15) + "¬Cheque"), std::string::npos) << l[5];
  // The total keeps the cents: 500 + 300.50 + 1,234.56.
  EXPECT_EQ(l[6], "¬total¬" + derechaTes("$2,035", 15) + "¬");
  for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(records::decodeUtf8(l[i]).size(), 226u);

  // One voucher type of the list, one third party; a type that is no
  // receipt is not offered, and one not chosen finds nothing.
  elegir("Recibos de Caja", {2024, 3, 5}, {2024, 3, 6});
  forms::ComboBox& tipos = form_->combo("CboTipoCom");
  EXPECT_EQ(tipos.find(reporting::entrada::codigoNombre("RX", "Otro ingreso")), -1);
  forms::headless::chooseIndex(
      *form_, "CboTipoCom", tipos.find(reporting::entrada::codigoNombre("RC", "Recibo de caja")));
  forms::headless::type(*form_, "TxtTer", nitPrueba(2));
  EXPECT_EQ(correr().size(), 4u);
  elegir("Recibos de Caja", {2024, 1, 15}, {2024, 3, 4});
  h.messages.clear();
  generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
}

// The third parties typed filter whenever one is: an entry that is no number
// is nobody's id, so alone it lists nothing, beside an id it changes nothing;
// commas alone filter nothing.
TEST_F(CajaPosReporteTest, TheReceiptsOfTheThirdPartiesTyped) {
  recibos();
  const auto correrCon = [&](const std::string& terceros) {
    elegir("Recibos de Caja", {2024, 3, 5}, {2024, 3, 6});
    forms::headless::type(*form_, "TxtTer", terceros);
    return correr();
  };
  const auto todos = correrCon("");
  const auto uno = correrCon(nitPrueba(2));
  ASSERT_EQ(todos.size(), 7u);
  ASSERT_LT(uno.size(), todos.size());
  EXPECT_EQ(correrCon("ABC, " + nitPrueba(2)), uno);
  EXPECT_EQ(correrCon(", ,"), todos);
  for (const char* ninguno : {"ABC", "ABC, X1"}) {
    SCOPED_TRACE(ninguno);
    elegir("Recibos de Caja", {2024, 3, 5}, {2024, 3, 6});
    forms::headless::type(*form_, "TxtTer", ninguno);
    h.messages.clear();
    generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  }
}

// The cash receipts are one report of both trees: TeskalERP's form of it on
// this panel lists the same receipts, third parties, amounts and total,
// apart from its separator, its tax id record and the company's date order.
TEST_F(CajaPosReporteTest, BothTreesListTheSameReceipts) {
  recibos();
  auto limpios = [](const std::vector<std::string>& l, const std::string& sep) {
    std::vector<std::string> r;
    for (const std::string& x : l) {
      if (x.rfind(sep + "detalle" + sep, 0) != 0 && x.rfind(sep + "total" + sep, 0) != 0) continue;
      std::string campos;
      std::size_t i = sep.size();
      for (std::size_t j; (j = x.find(sep, i)) != std::string::npos; i = j + sep.size()) {
        std::string c = x.substr(i, j - i);
        c.erase(0, c.find_first_not_of(' '));
        c.erase(c.find_last_not_of(' ') + 1);
        std::replace(c.begin(), c.end(), '-', '/');
        campos += c + ";";
      }
      r.push_back(campos);
    }
    return r;
  };
  elegir("Recibos de Caja", {2024, 3, 5}, {2024, 3, 6});
  const auto pos = limpios(correrTes(), "¬");
  elegir("Recibos de Caja", {2024, 3, 5}, {2024, 3, 6});
  ASSERT_TRUE(reporting::reporteTesRecibos(*form_));
  const std::filesystem::path kwd = impresiones_.llamada();
  ASSERT_FALSE(kwd.empty());
  std::vector<std::string> l;
  std::stringstream s(leer(kwd));
  for (std::string x; std::getline(s, x);) l.push_back(records::decode1252(x));
  EXPECT_EQ(limpios(l, "|"), pos);
  ASSERT_EQ(pos.size(), 5u);
  EXPECT_EQ(pos[4], "total;$2,035;");
}

// The cash closing is one report of both trees: TeskalERP's form of it (an
// administrator's, every branch) closes the company's receipts and the
// credit notes of its returns as the register's does; the sales and the day
// bases are the register's in its form only.
TEST_F(CajaPosReporteTest, BothTreesCloseTheSameReceiptsAndReturns) {
  cajaDia();
  recibos();
  auto filas = [](const std::vector<std::string>& l, const std::string& sep) {
    std::vector<std::string> r;
    for (const std::string& x : l)
      for (const char* tipo : {"RC   ", "NC   "})
        if (x.rfind(sep + "detalle" + sep + tipo + sep, 0) == 0) {
          std::string f = x.substr(x.find(sep, 1) + sep.size());
          for (std::size_t i; (i = f.find(sep)) != std::string::npos;)
            f.replace(i, sep.size(), ";");
          std::transform(f.begin(), f.end(), f.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
          r.push_back(f);
        }
    return r;
  };
  const auto pos = filas(cierre({2024, 3, 5}, {2024, 3, 5}), "¬");
  linkageUsuario().tipo = "A";
  elegir("Cierre de Caja", {2024, 3, 5}, {2024, 3, 5});
  ASSERT_TRUE(reporting::reporteTesCierre(*form_, false));
  const std::filesystem::path kwd = impresiones_.llamada();
  ASSERT_FALSE(kwd.empty());
  std::vector<std::string> l;
  std::stringstream s(leer(kwd));
  for (std::string x; std::getline(s, x);) {
    x = x.substr(0, x.find('\r'));
    l.push_back(records::decode1252(x.substr(0, x.find_last_not_of(' ') + 1)));
  }
  EXPECT_EQ(filas(l, "|"), pos);
  EXPECT_EQ(pos, (std::vector<std::string>{"nc   ;cxc       ;" + montoCaja("-1,000.00") + ";",
                                           "rc   ;efectivo  ;" + montoCaja("500.00") + ";",
                                           "rc   ;tarjeta cr;" + montoCaja("300.50") + ";"}));
}

const char* const kTitulosTes[] = {"Cierre de Caja",
                                   "Recibos de Caja",
                                   "Cuentas por Cobrar - Edades",
                                   "Cuentas por Pagar - Edades",
                                   "Saldo de Cuentas por Cobrar",
                                   "Saldo de Cuentas por Pagar"};

forms::Date desdeTes(const std::string& t) {
  return t == "Cierre de Caja" || t == "Recibos de Caja" ? forms::Date{2024, 3, 5}
                                                         : forms::Date{2024, 6, 30};
}

// A failure before any column is read quotes the label the last step set,
// here the earlier run's: no treasury run names a method of its own.
TEST_F(CajaPosReporteTest, AFailureAtTheStatementQuotesTheLabelLeftBefore) {
  cajaDia();
  recibos();
  cartera();
  for (const char* t : kTitulosTes) {
    SCOPED_TRACE(t);
    elegir(t, desdeTes(t), {2024, 6, 30});
    EXPECT_FALSE(correr().empty());
    const std::string antes = reporting::camposInformes().metodoError.str();
    ASSERT_EQ(antes.find("REPORTE"), std::string::npos) << antes;
    const auto mensajes = generarConFalla("movctb_det_2024");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].rfind("Se generó error en el Método " + antes + "-  Error Id. ", 0), 0u)
        << mensajes[0];
    EXPECT_FALSE(hayArchivos());
  }
}

TEST_F(CajaPosReporteTest, AFailureAtTheStatementOrAYearWithoutTablesWritesNoFile) {
  cajaDia();
  recibos();
  cartera();
  for (const char* t : kTitulosTes) {
    SCOPED_TRACE(t);
    for (bool sinAnio : {false, true}) {
      elegir(t, sinAnio ? forms::Date{2019, 3, 1} : desdeTes(t), {2024, 6, 30});
      if (!sinAnio) root().execute("RENAME TABLE movctb_det_2024 TO movctb_det_fuera");
      h.messages.clear();
      generar();
      if (!sinAnio) root().execute("RENAME TABLE movctb_det_fuera TO movctb_det_2024");
      EXPECT_FALSE(hayArchivos());
      // A table that does not exist ends the run without a word, and so does
      // the receivables' balance routine's own check of the year's tables.
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    }
    // TeskalERP's balance of the same receivables is refused on that year.
    if (std::string(t) == "Saldo de Cuentas por Cobrar") {
      EXPECT_THROW(data::Recordset(root(),
                                   "CALL sp_reporte_tessaldoc(7, '2019/03/01', '', '', '', '', '', "
                                   "'', '', 0, '', 'C')"),
                   data::DbError);
    }
    elegir(t, desdeTes(t), {2024, 6, 30});
    EXPECT_FALSE(correr().empty());
  }
}

TEST_F(CajaPosReporteTest, AFailureAtARowMoveNamesItsStepAndWritesNoFile) {
  recibos();
  cartera();
  // The third parties' view fails on the second third party's rows, which
  // the server sends after the first's.
  root().execute(
      "CREATE OR REPLACE FUNCTION f_falla_tes(n BIGINT UNSIGNED) RETURNS BIGINT UNSIGNED "
      "DETERMINISTIC BEGIN IF n = 10000000000002 THEN SIGNAL SQLSTATE '45000' SET "
      "MESSAGE_TEXT = 'corte'; END IF; RETURN n; END");
  data::Recordset def(root(), "SHOW CREATE VIEW vterceros");
  std::string vista = def[1].str();
  root().execute("GRANT EXECUTE ON FUNCTION f_falla_tes TO PUBLIC");
  const std::string desde = vista.substr(vista.find(" AS select ") + 4);
  root().execute("CREATE OR REPLACE VIEW vterceros_base AS " + desde);
  // Every column as it was, the name through the failing function.
  std::string columnas;
  data::Recordset cols(root(),
                       "SELECT column_name AS c FROM information_schema.columns WHERE "
                       "table_schema = DATABASE() AND table_name = 'vterceros_base' "
                       "ORDER BY ordinal_position");
  for (; !cols.eof(); cols.moveNext()) {
    const std::string c = cols["c"].str();
    columnas += columnas.empty() ? "" : ", ";
    columnas += c == "TER_NOMBRE" ? "IF(f_falla_tes(b.TER_NIT) > 0, b.TER_NOMBRE, '') AS TER_NOMBRE"
                                  : "b.`" + c + "`";
  }
  root().execute("CREATE OR REPLACE SQL SECURITY INVOKER VIEW vterceros AS SELECT " + columnas +
                 " FROM vterceros_base b");
  elegir("Recibos de Caja", {2024, 3, 5}, {2024, 3, 6});
  h.messages.clear();
  generar();
  root().execute(vista.replace(0, vista.find(" VIEW "), "CREATE OR REPLACE"));
  root().execute("DROP VIEW vterceros_base");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método NoveNext", 0), 0u)
      << h.messages[0].text;
  EXPECT_FALSE(hayArchivos());
  elegir("Recibos de Caja", {2024, 3, 5}, {2024, 3, 6});
  EXPECT_EQ(correr().size(), 7u);
}

TEST_F(CajaPosReporteTest, AFailureAtTheWriteLeavesNoFileAndTheNextRunWorks) {
  cajaDia();
  rlimit antes{};
  getrlimit(RLIMIT_FSIZE, &antes);
  auto senal = std::signal(SIGXFSZ, SIG_IGN);
  elegir("Cierre de Caja", {2024, 3, 5}, {2024, 3, 5});
  h.messages.clear();
  // The file may not grow past its first records.
  rlimit corto = antes;
  corto.rlim_cur = 120;
  setrlimit(RLIMIT_FSIZE, &corto);
  generar();
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("archivo"), std::string::npos) << h.messages[0].text;
  EXPECT_FALSE(hayArchivos());
  EXPECT_EQ(cierre({2024, 3, 5}, {2024, 3, 5}).size(), 17u);
}

// The cashier's own account reads what every treasury report reads.
TEST_F(CajaPosReporteTest, TheCashiersOwnSessionRunsEveryReport) {
  cajaDia();
  recibos();
  cartera();
  // The account is the server's, which other suites' processes share.
  const std::string cajera = uniqueId("cajera");
  signIn(cajera, "U");
  grant(cajera, "op", "P", "");
  for (const char* t : kTitulosTes) {
    SCOPED_TRACE(t);
    elegir(t, desdeTes(t), desdeTes(t));
    h.messages.clear();
    EXPECT_GT(correr().size(), 2u);
  }
}

// The cash closing and the receipts say so; the four portfolio reports end
// silently.
TEST_F(CajaPosReporteTest, NoRowsShowTheMessageAndWriteNoFile) {
  cajaDia();
  for (const char* t : kTitulosTes) {
    SCOPED_TRACE(t);
    // Nothing before the first day of the data.
    elegir(t, {2024, 1, 2}, {2024, 1, 3});
    h.messages.clear();
    generar();
    const std::string titulo = t;
    if (titulo == "Cierre de Caja" || titulo == "Recibos de Caja") {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Reportes");
    } else {
      EXPECT_TRUE(h.messages.empty());
    }
    EXPECT_FALSE(hayArchivos());
  }
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
