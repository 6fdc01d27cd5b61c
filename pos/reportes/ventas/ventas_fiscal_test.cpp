// The daily fiscal report of a register on the sales of
// ventas_fiscal_fixture.h: the day against its golden file, ranges of dates
// (a month, the year end, inverted), the totals' rounding and signs, the
// run without payment means, a failing step, and the figures agreeing with
// TeskalERP's report of the branch when the branch has one register.
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/text/text_routines.h"
#include "pos/reportes/catalogo_reportes.h"
#include "pos/reportes/ventas/ventas_fiscal_fixture.h"
#include "reporting/formato_fiscal.h"

namespace teskal::pos::reportes::testing {
namespace {

std::string ancho(const std::string& s, std::size_t n) {
  return s + std::string(n - s.size(), ' ');
}
std::string derecha(const std::string& s, std::size_t n) {
  return std::string(n - s.size(), ' ') + s;
}
// A "¬" field's pieces after its marker.
std::vector<std::string> campos(const std::string& registro) {
  std::vector<std::string> r;
  std::string actual;
  const std::string sep = "¬";
  std::size_t i = 0;
  while (i < registro.size()) {
    if (registro.compare(i, sep.size(), sep) == 0) {
      r.push_back(actual);
      actual.clear();
      i += sep.size();
    } else {
      actual += registro[i++];
    }
  }
  r.push_back(actual);
  return r;  // [0] empty, [1] the marker, then the fields
}

class FiscalPosReporteTest : public FiscalPosTest {};

TEST_F(FiscalPosReporteTest, TheDayOfTheRegisterInItsFourSections) {
  ventas();
  elegir(kInformeFiscal);
  const auto l = correr("venfiscal_pos_dia.kwd");
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFISCAL.KWX");
  EXPECT_EQ(l[1], "¬EMPRESA¬DEMO SAS¬" + derecha("900,123,456", 23) +
                      "¬7¬2024/03/05¬2024/03/05¬CAJA01              ¬");
  // Every voucher of the register counts, of any kind; numbers as numbers.
  EXPECT_EQ(seccion(l, "¬titcom¬"),
            (std::vector<std::string>{"¬titcom¬FP    " + ancho("Factura punto de venta", 50) +
                                          "¬000000000000000007¬000000000000000015¬",
                                      "¬titcom¬NV    " + ancho("Nota de venta", 50) +
                                          "¬000000000000000123¬000000000000000123¬"}));
  // Families in code order, products by name; VAT taken out of the water's
  // amount; the soap at 0 % with its discount's cents dropped.
  const auto art = seccion(l, "¬linart¬");
  ASSERT_EQ(art.size(), 4u);
  EXPECT_EQ(art[0], "¬linart¬" + ancho("P3", 20) + "¬" + ancho("Jabón", 51) /* ó is two bytes */ +
                        "¬" + derecha("5,000.00", 18) + "¬" + derecha("0.00", 18) + "¬ 0.00¬" +
                        derecha("1,234", 15) + "¬" + derecha("3.00", 14) + "¬");
  EXPECT_EQ(campos(art[1])[5], derecha("2,000.00", 18));  // Agua, 2,380.00 with its VAT
  EXPECT_EQ(campos(art[1])[6], "19.00");
  EXPECT_EQ(campos(art[3])[6], " 5.00");  // Jugo
  const auto tot = seccion(l, "¬lintotg¬");
  ASSERT_EQ(tot.size(), 3u);
  // A family's total carries its name and the rate of its last line.
  EXPECT_EQ(tot[0], "¬lintotg¬TOTAL FAMILIA " + ancho("Aseo", 50) + "¬" + derecha("5,000.00", 18) +
                        "¬" + derecha("0.00", 18) + "¬ 0.00¬" + derecha("1,234", 15) + "¬");
  EXPECT_EQ(campos(tot[1])[4], derecha("13,000.00", 18));
  EXPECT_EQ(campos(tot[1])[5], " 5.00");
  // The discounts' cents add up before they are dropped: 1,234.99 + 100.
  EXPECT_EQ(tot[2], "¬lintotg¬TOTAL GENERAL¬" + derecha("5,000.00", 18) + "¬" +
                        derecha("13,000.00", 18) + "¬ 5.00¬" + derecha("1,335", 15) + "¬");

  const auto resumen = seccion(l, "¬linmedp¬");
  ASSERT_GE(resumen.size(), 9u);
  const std::vector<std::string> esperado = {
      "¬linmedp¬" + ancho("Transacciones Atendidas", 50) + "¬---->¬" + std::string(18, ' ') + "¬" +
          derecha("3.00", 18) + "¬",
      "¬linmedp¬" + ancho("Transacciones Anuladas", 50) + "¬---->¬" + std::string(18, ' ') + "¬" +
          derecha("1.00", 18) + "¬",
      "¬linmedp¬" + ancho("Total Ventas", 50) + "¬---->¬" + std::string(18, ' ') + "¬" +
          derecha("18,000.00", 18) + "¬",
      "¬linmedp¬" + ancho("Ventas Exentas/Excluidas/No Gravadas", 50) + "¬---->¬" +
          derecha("5,000.00", 18) + "¬" + std::string(18, ' ') + "¬",
      "¬linmedp¬" + ancho("Ventas Gravadas  5.00%", 50) + "¬---->¬" + derecha("1,000.00", 18) +
          "¬" + std::string(18, ' ') + "¬",
      "¬linmedp¬" + ancho("Ventas Gravadas 19.00%", 50) + "¬---->¬" + derecha("12,000.00", 18) +
          "¬" + std::string(18, ' ') + "¬",
      "¬linmedp¬" + ancho("Descuentos Efectuados", 50) + "¬---->¬" + std::string(18, ' ') + "¬" +
          derecha("1,335.00", 18) + "¬",
      "¬linmedp¬" + ancho("IVA Generado  5.00%", 50) + "¬---->¬" + std::string(18, ' ') + "¬" +
          derecha("45.00", 18) + "¬",
      "¬linmedp¬" + ancho("IVA Generado 19.00%", 50) + "¬---->¬" + std::string(18, ' ') + "¬" +
          derecha("2,280.00", 18) + "¬",
  };
  EXPECT_EQ(std::vector<std::string>(resumen.begin(), resumen.begin() + 9), esperado);
  // Sales less discounts plus VAT.
  const auto totales = seccion(l, "¬totmedp¬");
  ASSERT_EQ(totales.size(), 2u);
  EXPECT_EQ(totales[0],
            "¬totmedp¬TOTAL DE INGRESOS POR VENTAS¬¬¬" + derecha("18,990.00", 18) + "¬");
  // The payment means of the active sales at this register only.
  EXPECT_EQ(std::vector<std::string>(resumen.begin() + 9, resumen.end()),
            (std::vector<std::string>{"¬linmedp¬Contado   ¬Bono Reg       ¬" + derecha("1.00", 18) +
                                          "¬" + derecha("325.00", 18) + "¬",
                                      "¬linmedp¬Contado   ¬Efectivo       ¬" + derecha("2.00", 18) +
                                          "¬" + derecha("14,900.00", 18) + "¬",
                                      "¬linmedp¬Contado   ¬T. Crédito     ¬" + derecha("1.00", 18) +
                                          "¬" + derecha("3,765.01", 18) + "¬"}));
  EXPECT_EQ(totales[1], "¬totmedp¬TOTAL MEDIOS DE PAGO¬¬¬" + derecha("18,990.01", 18) + "¬");
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FiscalPosReporteTest, RangesOfDatesReadTheStartYear) {
  ventas();
  struct Caso {
    forms::Date desde, hasta;
    std::vector<std::string> rangos;  // type, lowest, highest
    std::string efectivo;             // the cash line's transactions and value
  };
  const Caso casos[] = {
      // Both ends included.
      {{2024, 3, 5}, {2024, 3, 20}, {"FP|7|15", "NV|123|123"}, "3.00|16,090.00"},
      // The start year's tables only: 2 January lives in 2024's.
      {{2023, 12, 30}, {2024, 1, 2}, {"FP|3|3"}, "1.00|2,380.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.efectivo);
    elegir(kInformeFiscal, c.desde, c.hasta);
    const auto l = correr();
    std::vector<std::string> rangos;
    for (const auto& r : seccion(l, "¬titcom¬")) {
      const auto f = campos(r);
      rangos.push_back(common::sinBlancosFinales(f[2].substr(0, 5)) + "|" +
                       std::to_string(std::stoll(f[3])) + "|" + std::to_string(std::stoll(f[4])));
    }
    EXPECT_EQ(rangos, c.rangos);
    std::string efectivo;
    for (const auto& r : seccion(l, "¬linmedp¬Contado   ¬Efectivo"))
      efectivo =
          common::sinBlancosFinales(campos(r)[4].substr(campos(r)[4].find_first_not_of(' '))) +
          "|" + campos(r)[5].substr(campos(r)[5].find_first_not_of(' '));
    EXPECT_EQ(efectivo, c.efectivo);
  }
}

TEST_F(FiscalPosReporteTest, WithoutPaymentMeansTheNoticeAndTheFileStays) {
  ventas();
  // Inverted dates find nothing; a sale without payments writes three
  // sections and still shows nothing.
  const std::string sinPago = venta("CAJA01", "FP", "30", "2024-03-14");
  linea(sinPago, "P4", "-1", "19", 0, "100.00");
  for (auto [desde, hasta, sinRangos] :
       {std::tuple{forms::Date{2024, 3, 20}, forms::Date{2024, 3, 5}, true},
        std::tuple{forms::Date{2024, 3, 14}, forms::Date{2024, 3, 14}, false}}) {
    elegir(kInformeFiscal, desde, hasta);
    generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Reportes");
    EXPECT_EQ(h.messages[0].style, 16);
    // The hourglass from the run's start; the file, closed, where it is.
    ASSERT_FALSE(h.pointers.empty());
    EXPECT_EQ(h.pointers.front(), forms::pointer::kHourglass);
    EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
    EXPECT_TRUE(hayArchivos());
    EXPECT_FALSE(std::filesystem::exists(impresiones_.carpeta() / "llamada"));
    // Without voucher ranges no company record: the later sections begin
    // the file after its template record.
    ASSERT_EQ(archivosDatos().size(), 1u);
    const std::string datos = leer(archivosDatos()[0]);
    EXPECT_EQ(datos.rfind("TEMPLATE=REPORTES\\VENFISCAL.KWX", 0), 0u);
    EXPECT_EQ(datos.find("EMPRESA") == std::string::npos, sinRangos) << datos;
    quitarArchivos();
    h.messages.clear();
    h.pointers.clear();
  }
}

// The report program gets "KWX " and the data file's first 252 characters:
// a path that takes the whole 256-character field reaches it without its
// ".KWD", a shorter one whole.
TEST_F(FiscalPosReporteTest, TheReportProgramGetsThePathsFirst252Characters) {
  ventas();
  elegir(kInformeFiscal);
  generar();
  const std::string corta = impresiones_.llamada().string();
  ASSERT_TRUE(std::filesystem::is_regular_file(corta)) << corta;
  const char* actual = getenv("TESKAL_TEMP_ROOT");
  ASSERT_NE(actual, nullptr);
  const std::string carpeta = actual;
  ASSERT_EQ(corta.rfind(carpeta, 0), 0u) << corta;
  // The same name's tail under a root deep enough for 256 characters in all.
  teskal::testing::EntornoTemporal entorno;
  const std::string raiz = carpeta + "/" + std::string(256 - corta.size() - 1, 'r');
  entorno.poner("TESKAL_TEMP_ROOT", raiz);
  teskal::testing::carpetasCompartidas();
  std::filesystem::remove(impresiones_.carpeta() / "llamada");
  elegir(kInformeFiscal);
  generar();
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  const std::string llamada = impresiones_.llamada().string();
  EXPECT_EQ(llamada.size(), 252u) << llamada;
  EXPECT_EQ(llamada.rfind(raiz, 0), 0u) << llamada;
  EXPECT_TRUE(std::filesystem::is_regular_file(llamada + ".KWD")) << llamada;
}

// Rows whose family code is "-" open no family, yet the family's and the
// general total are written.
TEST_F(FiscalPosReporteTest, RowsOfTheFamilyDashStillGetTheirTotals) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) VALUES (7, 'P5', "
      "'Vela', '-')");
  const std::string cab = venta("CAJA01", "FP", "21", "2024-03-21");
  linea(cab, "P5", "-1", "5", 0, "100", "0");
  pago(cab, "Efectivo", "105");
  elegir(kInformeFiscal, {2024, 3, 21}, {2024, 3, 21});
  const auto l = correr();
  EXPECT_EQ(seccion(l, "¬lintotg¬TOTAL GENERAL").size(), 1u);
  // No heading was written: the total's name is the 50 blanks it starts as.
  EXPECT_EQ(seccion(l, ("¬lintotg¬TOTAL FAMILIA " + std::string(50, ' ') + "¬").c_str()).size(),
            1u);
}

TEST_F(FiscalPosReporteTest, GeneralTotalsRoundTheSummarySignsItsTotal) {
  struct Caso {
    const char* fecha;
    const char* total;  // the line's amount at 5 %
    const char* descuento;
    const char* pagos[2];
    std::string gravado;   // the general total's taxed amount
    std::string ingresos;  // TOTAL DE INGRESOS POR VENTAS
    std::string medios;    // TOTAL MEDIOS DE PAGO
  };
  const Caso casos[] = {
      // The VAT of the line at its rate, 61.725, read to cents: 61.72.
      {"2024-03-11", "1234.50", "0", {"1296.23", "0"}, "1,235.00", "1,296.72", "1,296.23"},
      {"2024-03-12", "1234.49", "0", {"1296.21", "0"}, "1,234.00", "1,295.72", "1,296.21"},
      // 1,000,000 less 50,000 of discount and 180,500 of VAT... at 19 %.
      {"2024-03-13",
       "1000000",
       "50000",
       {"1200000", "-69500"},
       "1,000,000.00",
       "1,130,500.00",
       "1,130,500.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fecha);
    const std::string cab = venta("CAJA01", "FP", c.fecha + 8, c.fecha);
    const bool diecinueve = std::string(c.fecha) == "2024-03-13";
    linea(cab, "P2", "-1", diecinueve ? "19" : "5", 0, c.total, c.descuento);
    pago(cab, "Efectivo", c.pagos[0]);
    if (std::string(c.pagos[1]) != "0") pago(cab, "Bono Reg", c.pagos[1]);
    const int dia = std::stoi(std::string(c.fecha).substr(8));
    elegir(kInformeFiscal, {2024, 3, dia}, {2024, 3, dia});
    const auto l = correr();
    const auto tot = seccion(l, "¬lintotg¬TOTAL GENERAL");
    ASSERT_EQ(tot.size(), 1u);
    EXPECT_EQ(campos(tot[0])[4], derecha(c.gravado, 18));
    const auto totales = seccion(l, "¬totmedp¬");
    ASSERT_EQ(totales.size(), 2u);
    EXPECT_EQ(campos(totales[0])[5], derecha(c.ingresos, 18));
    // A negative payment lowers the total and prints its sign.
    EXPECT_EQ(campos(totales[1])[5], derecha(c.medios, 18));
    if (diecinueve) {
      EXPECT_NE(std::find(l.begin(), l.end(),
                          "¬linmedp¬Contado   ¬Bono Reg       ¬" + derecha("1.00", 18) + "¬" +
                              derecha("-69,500.00", 18) + "¬"),
                l.end());
    }
  }
}

// The VAT by rate is each line's net sale less its net discount at its rate,
// whatever VAT the line stored: rounded to units line by line when the price
// includes it, left whole otherwise.
TEST_F(FiscalPosReporteTest, TheVatByRateIsComputedFromEachLine) {
  const std::string cab = venta("CAJA01", "FP", "21", "2024-03-21");
  // 1,190 with its 19 % less 119 of discount: (1,000 - 100) x 0.19 = 171.
  linea(cab, "P2", "-1", "19", 1, "1190", "119", "5.00");
  // Two lines at 19 % of 10.50 without it: 1.995 each, 3.99 together.
  linea(cab, "P2", "-1", "19", 0, "10.50", "0", "0.00");
  linea(cab, "P2", "-1", "19", 0, "10.50", "0", "0.00");
  pago(cab, "Efectivo", "1000");
  elegir(kInformeFiscal, {2024, 3, 21}, {2024, 3, 21});
  const auto l = correr();
  bool visto = false;
  for (const std::string& r : seccion(l, "¬linmedp¬"))
    if (r.find("IVA Generado 19.00%") != std::string::npos) {
      visto = true;
      EXPECT_NE(r.find(derecha("174.99", 18) + "¬"), std::string::npos) << r;
    }
  EXPECT_TRUE(visto);
}

TEST_F(FiscalPosReporteTest, AFailingStepIsToldByItsNameAndLeavesItsFileAsItWas) {
  ventas();
  struct Caso {
    const char* preparar;  // what the database is made to do
    forms::Date dia;
    const char* mensaje;  // the start of the message
  };
  const Caso casos[] = {
      // No routine: the label set last, the third section's move.
      {"DROP PROCEDURE sp_rep_fiscal", {2024, 3, 5}, "Se generó error en el Método NoveNext"},
      // A year without tables: no message at all.
      {"", {2019, 3, 5}, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje ? c.mensaje : "sin tablas");
    if (*c.preparar) root().execute(c.preparar);
    elegir(kInformeFiscal, c.dia, c.dia);
    generar();
    if (!c.mensaje) {
      EXPECT_TRUE(h.messages.empty());
      EXPECT_FALSE(hayArchivos());
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
    // The three sections before the failure stay in the file; nothing started.
    EXPECT_TRUE(hayArchivos());
    quitarArchivos();
    h.messages.clear();
  }
  // A failure of word code 00 01 lets the run go on to its end.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_rep_fiscal(IN a INT UNSIGNED, IN b VARCHAR(20), "
      "IN c VARCHAR(10), IN d VARCHAR(10)) SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 256, "
      "MESSAGE_TEXT = 'sigue'");
  elegir(kInformeFiscal);
  generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  quitarArchivos();
  // The payment means' columns are read in the answer's order: the first one
  // missing names the failure.
  h.messages.clear();
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_rep_fiscal(IN a INT UNSIGNED, IN b VARCHAR(20), "
      "IN c VARCHAR(10), IN d VARCHAR(10)) SELECT 'Contado' AS tmp_tipo, 1 AS tmp_transac");
  elegir(kInformeFiscal, {2024, 3, 5}, {2024, 3, 5});
  generar();
  ASSERT_EQ(h.messages.size(), 1u);
  // A failure of kind "1": the whole error record, its kind first.
  EXPECT_EQ(h.messages[0].text.rfind(
                "Se generó error en el Método tmp_fpago           -  Error No. 1", 0),
            0u)
      << h.messages[0].text;
}

// For a branch with one register, TeskalERP's report of the branch (its
// routine's parts) and this one of the register give the same figures, a
// line whose price includes its VAT counted without it in both.
TEST_F(FiscalPosReporteTest, AgreesWithTheBranchReportWhenTheBranchHasOneRegister) {
  std::string c = venta("CAJA01", "FP", "50", "2024-03-21");
  linea(c, "P2", "-2", "5", 0, "1000.00", "100.00", "45.00");
  linea(c, "P3", "-1", "0", 0, "500.00");
  pago(c, "Efectivo", "1000.00");
  pago(c, "T. Crédito", "445.00");
  c = venta("CAJA01", "FP", "51", "2024-03-21");
  linea(c, "P4", "-1", "19", 0, "2000.00", "0", "380.00");
  // 2,380 with its VAT and 238 of discount with it: 2,000 of sale, 200 of
  // discount and 342 of VAT on the 1,800 left.
  linea(c, "P1", "-2", "19", 1, "2380.00", "238.00", "342.00");
  pago(c, "Efectivo", "4522.00");
  c = venta("CAJA01", "FP", "52", "2024-03-21", "Anulado");
  linea(c, "P4", "-1", "19", 0, "700.00");

  // The cashier's own session.
  // The account is the server's, which other suites' processes share.
  const std::string cajera = uniqueId("cajera");
  signIn(cajera, "U");
  grant(cajera, "op", "P", "");
  elegir(kInformeFiscal, {2024, 3, 21}, {2024, 3, 21});
  const auto l = correr();
  ASSERT_FALSE(l.empty());

  auto numero = [](const std::string& s) {
    std::string d;
    for (char ch : s)
      if (ch != ',' && ch != ' ') d += ch;
    return d.empty() ? std::string("0") : Decimal::fromString(d).toString(2);
  };
  std::map<std::string, std::vector<std::string>> pos;
  for (const auto& r : seccion(l, "¬titcom¬")) {
    const auto f = campos(r);
    pos["d"].push_back(common::sinBlancosFinales(f[2].substr(0, 5)) + "|" + numero(f[3]) + "|" +
                       numero(f[4]));
  }
  for (const auto& r : seccion(l, "¬linart¬")) {
    const auto f = campos(r);
    pos["a"].push_back(common::sinBlancosFinales(f[2]) + "|" + numero(f[4]) + "|" + numero(f[5]) +
                       "|" + numero(f[7]) + "|" + numero(f[8]));
  }
  for (const auto& r : seccion(l, "¬linmedp¬Contado")) {
    const auto f = campos(r);
    pos["c"].push_back(common::sinBlancosFinales(f[3]) + "|" + numero(f[4]) + "|" + numero(f[5]));
  }

  std::map<std::string, std::vector<std::string>> erp;
  data::Connection root2(connectionText());
  for (const char* parte : {"d", "a", "c"}) {
    data::Recordset rs(root2,
                       "CALL sp_reporte_ventas_fiscal(7, 'S01', '2024/03/21', '2024/03/21', ?)",
                       {std::string(parte)});
    for (; !rs.eof(); rs.moveNext()) {
      if (std::string(parte) == "d")
        erp["d"].push_back(rs["cab_tip"].str() + "|" + rs["minimo"].decimal().toString(2) + "|" +
                           rs["maximo"].decimal().toString(2));
      else if (std::string(parte) == "a") {
        const bool exenta = rs["det_poriva"].decimal().isZero();
        const Decimal base = rs["total_base"].decimal();
        erp["a"].push_back(rs["det_cod"].str() + "|" + (exenta ? base : Decimal()).toString(2) +
                           "|" + (exenta ? Decimal() : base).toString(2) + "|" +
                           rs["descuentos"].decimal().truncate(0).toString(2) + "|" +
                           rs["cantidad"].decimal().abs().toString(2));
      } else
        erp["c"].push_back(rs["fpg_tipo"].str() + "|" + rs["transacciones"].decimal().toString(2) +
                           "|" + rs["valor"].decimal().toString(2));
    }
  }
  // Products come by name here and by code there.
  std::sort(pos["a"].begin(), pos["a"].end());
  std::sort(erp["a"].begin(), erp["a"].end());
  EXPECT_EQ(pos, erp);

  // The summary: served and voided vouchers, exempt sales, taxed sales and VAT by rate.
  const auto resumen = seccion(l, "¬linmedp¬");
  auto figura = [&](const char* etiqueta, int columna) {
    for (const auto& r : resumen)
      if (common::sinBlancosFinales(campos(r)[2]) == etiqueta) return numero(campos(r)[columna]);
    return std::string("ausente");
  };
  // TeskalERP's summary as its report prints it: the amounts rounded to
  // units, the discounts negative, the income their sum.
  std::map<std::string, std::string> b;
  Decimal ingresos;
  data::Recordset rs(root2,
                     "CALL sp_reporte_ventas_fiscal(7, 'S01', '2024/03/21', '2024/03/21', 'b')");
  for (; !rs.eof(); rs.moveNext()) {
    const std::int64_t titlin = rs["titlin"].int64();
    const Decimal valor = reporting::redondeoFiscal(rs["valor2"].decimal());
    if (titlin == 3 || titlin >= 7) ingresos += valor;
    b[rs["titlin"].str() + "|" + rs["porcen"].decimal().toString(2)] =
        (titlin <= 2 ? rs["valor1"].decimal() : valor.abs()).toString(2);
  }
  EXPECT_EQ(figura("Transacciones Atendidas", 5), b["1|0.00"]);
  EXPECT_EQ(figura("Transacciones Anuladas", 5), b["2|0.00"]);
  EXPECT_EQ(figura("Total Ventas", 5), b["3|0.00"]);
  EXPECT_EQ(figura("Total Ventas", 5), "5500.00");
  EXPECT_EQ(figura("Ventas Exentas/Excluidas/No Gravadas", 4), b["4|0.00"]);
  EXPECT_EQ(figura("Ventas Gravadas  5.00%", 4), b["5|5.00"]);
  EXPECT_EQ(figura("Ventas Gravadas 19.00%", 4), b["5|19.00"]);
  EXPECT_EQ(figura("Ventas Gravadas 19.00%", 4), "4000.00");
  EXPECT_EQ(figura("Descuentos Efectuados", 5), b["7|0.00"]);
  EXPECT_EQ(figura("IVA Generado  5.00%", 5), b["8|5.00"]);
  EXPECT_EQ(figura("IVA Generado 19.00%", 5), b["8|19.00"]);
  const auto total = seccion(l, "¬totmedp¬TOTAL DE INGRESOS");
  ASSERT_EQ(total.size(), 1u);
  EXPECT_EQ(numero(campos(total[0])[5]), ingresos.toString(2));
  EXPECT_EQ(ingresos.toString(2), "5967.00");  // 5,500 - 300 + 45 + 722
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
