// The sales totals on a small company of their own (2024, and 2023 for the
// physicians; 2022 has no tables): invoices and credit notes of three
// branches, two cost centres, two sellers, zones of three characters, lines
// with VAT included and plain, discounts, a voided invoice, an order and a
// type missing from mae_comprobantes (neither counts), a header without
// lines, physician rows over two years.

#include <algorithm>

#include "common/text/text_routines.h"
#include "erp/reports/informe_fixture.h"
#include "platform/forms/fixed_today.h"
#include "platform/records/cp1252.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kCliente1 = 800100200;
constexpr std::uint64_t kCliente2 = 900300400;
constexpr std::uint64_t kVendedor1 = 71000111;
constexpr std::uint64_t kVendedor2 = 12345678;  // eight digits
constexpr std::uint64_t kMedica = 79123456;
constexpr std::uint64_t kMedico = 80111222;
// The tax id record the reports must print, made from the nit and dv that SetUp puts in the
// linkage; change them together.
const char* const kNit = "|NITEMPRESA|         900,123,456-7|";

// Right-aligns an amount in the 22 columns of the reports' money fields: "0.00" gets 18 blanks
// before it. The text must not exceed 22 characters, because the subtraction is unsigned.
std::string monto(const char* v) { return std::string(22 - std::string(v).size(), ' ') + v; }
// The record begins with `inicio` (UTF-8), as the file holds it in Windows-1252.
::testing::AssertionResult empieza(const std::string& registro, const std::string& inicio) {
  // An accented letter is two bytes in UTF-8 and one in Windows-1252, so the expected text is
  // converted before its length is used. Plain ASCII beginnings are compared directly in the
  // tests.
  const std::string esperado = records::encode1252(inicio);
  if (registro.rfind(esperado, 0) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << registro.substr(0, esperado.size()) << " no empieza por " << inicio;
}

class VentasTotalesTest : public InformeTest {
 protected:
  static void SetUpTestSuite() {
    InformeTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2023)");
    c.execute("CALL sp_crear_tablas_anio(2024)");
    // The comparative report for 2024 also asks for 2022. These tables must be absent for the
    // tests to show that a year without tables gives 0.00 and not an error.
    for (const char* t :
         {"movinv_cab_2022", "movinv_det_2022", "movinv_ven_2022", "movinv_quorvantis_2022"})
      c.execute(std::string("DROP TABLE IF EXISTS ") + t);
  }
  void SetUp() override {
    InformeTest::SetUp();
    // DELETE leaves the identity counter where it was, so it is reset as well and every test
    // starts with the same ids.
    for (const char* anio : {"2023", "2024"})
      for (const char* t : {"movinv_det_", "movinv_cab_", "movinv_ven_", "movinv_quorvantis_"}) {
        root().execute(std::string("DELETE FROM ") + t + anio);
        root().execute(std::string("ALTER TABLE ") + t + anio + " AUTO_INCREMENT = 1");
      }
    // Clears the company's branches so that maestros() can insert its two, and so that branch 09
    // of the sales stays without a name.
    root().execute("DELETE FROM mae_sucursales WHERE empresa = ?", {kEmpresa});
    simularPrograma("tkt");
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    linkageEmpresa().tipo = "Quorvantis";
    maestros();
    ventas();
    // Fixes the date before the form opens, so results do not depend on the day the tests run. The
    // form is opened last, once masters, sales and linkage are in place.
    forms::fixToday({2024, 3, 20});
    f = abrir();
  }
  void TearDown() override {
    // Some tests replace these two procedures with stubs. Putting them back here, and not at the
    // end of those tests, also covers a test that stops at a failed ASSERT.
    restoreRoutines({"sp_reportecom_vtasmed", "sp_reporte_ven_vtasvendedor"});
    InformeTest::TearDown();
  }

  void maestros() {
    // FV is an invoice type, NC a note type and PD an order type. XX is left out on purpose:
    // ventas() writes a voucher of that type which must not count.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_fac, com_not) "
        "VALUES (?, 'FV', 'Factura de venta', 0, 1, 0), (?, 'NC', 'Nota crédito', 0, 0, 1), "
        "(?, 'PD', 'Pedido', 1, 0, 0)",
        {kEmpresa, kEmpresa, kEmpresa});
    // The names decide the order of the report: Norte (02) sorts before Principal (01), the
    // reverse of the codes.
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, '01', 'Principal'), "
        "(?, '02', 'Norte')",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'C1', 'Administración'), "
        "(?, 'C2', 'Ventas mostrador')",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (?, 'Z1A', 'Centro'), "
        "(?, 'Z2', 'Sur')",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'Cliente Uno'), "
        "(?, 'Cliente Dos'), (?, 'Ana Vendedora'), (?, 'Beto Vendedor'), (?, 'Dra. Médica'), "
        "(?, 'Dr. Otro')",
        {kCliente1, kCliente2, kVendedor1, kVendedor2, kMedica, kMedico});
    // Of the six people above, just the two sellers get this link row.
    root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 5), (?, 5)",
                   {kVendedor1, kVendedor2});
  }

  // Writes a voucher header in the tables of `anio`, which has to agree with the year of `fecha`,
  // and returns its id for linea() and medico(). The year is joined to the SQL because a table
  // name cannot be a parameter.
  std::string cabeza(const char* anio, const char* tipo, const char* num, const char* fecha,
                     const char* suc, const char* cen, const char* zon, std::uint64_t vendedor,
                     std::uint64_t nit, const char* estado = "Activo") {
    root().execute(std::string("INSERT INTO movinv_cab_") + anio +
                       " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ven, cab_suc, cab_cen, "
                       "cab_zon, cab_estado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {kEmpresa, tipo, num, fecha, nit, vendedor, suc, cen, zon, estado});
    // LAST_INSERT_ID() belongs to the connection, so it is read through the same root() and before
    // any other insert.
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  // A line and its sale row: total, discount, VAT rate, VAT included.
  void linea(const char* anio, const std::string& cab, const char* total, const char* desc = "0",
             const char* poriva = "0", int inciva = 0) {
    // The VAT code follows from the rate: above 0 it is 'G', otherwise 'E'. The rate is passed
    // twice because the IF needs it again. The quantity is always 1, so quantities in the VAT
    // report are counts of lines.
    root().execute(
        std::string("INSERT INTO movinv_det_") + anio +
            " (cab_id, det_cod, det_bod, det_cantidad, det_poriva, det_inciva, det_codiva) "
            "VALUES (?, 'P1', 1, 1, ?, ?, IF(? > 0, 'G', 'E'))",
        {cab, data::Value::decimal(poriva), inciva, data::Value::decimal(poriva)});
    // The line's id must be fetched before the sale row is written, since that row refers to it
    // and is an insert too.
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    root().execute(std::string("INSERT INTO movinv_ven_") + anio +
                       " (cab_id, det_id, ven_cod, ven_cantidad, ven_total, ven_desc_val) VALUES "
                       "(?, ?, 'P1', 1, ?, ?)",
                   {cab, rs["id"].str(), data::Value::decimal(total), data::Value::decimal(desc)});
  }
  // Ties a voucher to a physician. A voucher without this row falls into the group with the blank
  // id in the report by physician.
  void medico(const char* anio, const std::string& cab, std::uint64_t doctor) {
    root().execute(std::string("INSERT INTO movinv_quorvantis_") + anio +
                       " (cab_id, cab_ano, quov_doctor) VALUES (?, ?, ?)",
                   {cab, std::stoi(anio), doctor});
  }

  // March adds up to 1,000,357.00 invoiced, 50,000.00 of discounts and 100,119.00 of notes,
  // 850,238.00 net. The totals in the tests come from these lines, so a new March sale here
  // changes the golden files too.
  void ventas() {
    // Branch 01: 1,000,000.00 invoiced, 50,000.00 of discounts, a note of 100,000.00.
    const std::string f1 =
        cabeza("2024", "FV", "1", "2024-03-05", "01", "C1", "Z1A", kVendedor1, kCliente1);
    linea("2024", f1, "600000", "30000");
    linea("2024", f1, "400000", "20000", "19", 0);
    medico("2024", f1, kMedica);
    const std::string n1 =
        cabeza("2024", "NC", "1", "2024-03-10", "01", "C1", "Z1A", kVendedor1, kCliente1);
    linea("2024", n1, "100000");
    medico("2024", n1, kMedica);
    // Branch 02: 119.00 at 19 included, not included, at 0 included; a note of 119.00 included.
    const std::string f2 =
        cabeza("2024", "FV", "2", "2024-03-12", "02", "C2", "Z2", kVendedor2, kCliente2);
    linea("2024", f2, "119", "0", "19", 1);
    linea("2024", f2, "119", "0", "19", 0);
    linea("2024", f2, "119", "0", "0", 1);
    medico("2024", f2, kMedico);
    // This note gets no physician, unlike n1. That is why Dr. Otro keeps the full 357.00 of f2 in
    // the comparative report and not 238.00.
    const std::string n2 =
        cabeza("2024", "NC", "2", "2024-03-15", "02", "C2", "Z2", kVendedor2, kCliente2);
    linea("2024", n2, "119", "0", "19", 1);
    // Not counted: voided, an order, a type missing from mae_comprobantes.
    linea(
        "2024",
        cabeza("2024", "FV", "3", "2024-03-16", "02", "C2", "Z2", kVendedor2, kCliente2, "Anulado"),
        "5000");
    linea("2024", cabeza("2024", "PD", "1", "2024-03-16", "02", "C2", "Z2", kVendedor2, kCliente2),
          "8000");
    linea("2024", cabeza("2024", "XX", "1", "2024-03-16", "02", "C2", "Z2", kVendedor2, kCliente2),
          "7000");
    // A header without lines, of a branch the master has not, no seller, an unknown customer.
    cabeza("2024", "FV", "4", "2024-03-18", "09", "", "", 0, 555);
    // December: counted from a range that ends in the next year.
    linea("2024", cabeza("2024", "FV", "5", "2024-12-15", "01", "C1", "Z1A", kVendedor1, kCliente1),
          "1000");
    // The year before, for the physicians.
    const std::string a1 =
        cabeza("2023", "FV", "1", "2023-06-01", "01", "C1", "Z1A", kVendedor1, kCliente1);
    linea("2023", a1, "1500000");
    medico("2023", a1, kMedica);
  }

  // Opens the report by its title and sets the dates, March 2024 unless told otherwise. It does
  // not produce the report, so a test sets its filters between this call and generar() or
  // correr().
  void panel(const char* titulo, const char* desde = "2024/03/01",
             const char* hasta = "2024/03/31") {
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
  }
  std::vector<std::string> compararConDorado(const std::string& nombre) {
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "ventas" / "golden" / nombre);
  }
  // The detail records' codes (first field) without their blanks.
  static std::vector<std::string> grupos(const std::vector<std::string>& l) {
    std::vector<std::string> r;
    for (const std::string& x : l)
      if (x.rfind("|detalle|", 0) == 0) {
        // "|detalle|" is 9 characters long, so the code runs from position 9 to the next bar.
        const std::string c = x.substr(9, x.find('|', 9) - 9);
        // For a code of blanks alone the search gives npos, which substr would refuse with an
        // exception; capping it at the size gives an empty string instead, the "" expected for
        // groups without a code.
        r.push_back(c.substr(std::min(c.find_first_not_of(' '), c.size())));
        r.back() = common::sinBlancosFinales(r.back());
      }
    return r;
  }
};

TEST_F(VentasTotalesTest, ByBranchInvoicedDiscountsNotesAndNetSigned) {
  panel("Ventas Acumuladas por Sucursal");
  generar();
  const auto l = compararConDorado("ventotsuc.kwd");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENTOTSUC.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/01|2024/03/31|");
  EXPECT_EQ(l[2], kNit);
  // In name order: the header without lines' branch first ("***"), then Norte, Principal.
  EXPECT_EQ(l[3], "|detalle|09   |***" + std::string(97, ' ') + "|" + monto("0.00") + "|" +
                      monto("0.00") + "|" + monto("0.00") + "|" + monto("0.00") + "|");
  EXPECT_EQ(l[4].substr(0, 20), "|detalle|02   |Norte");
  // Position 115 is where the amounts start in a detail record: 9 for the mark, 5 for the code, a
  // bar and 100 for the name. Here 3 x 119 = 357, and 357 - 119 = 238.
  EXPECT_EQ(l[4].substr(115), "|" + monto("357.00") + "|" + monto("0.00") + "|" + monto("-119.00") +
                                  "|" + monto("238.00") + "|");
  const std::string principal = "|" + monto("1,000,000.00") + "|" + monto("-50,000.00") + "|" +
                                monto("-100,000.00") + "|" + monto("850,000.00") + "|";
  EXPECT_EQ(l[5], "|detalle|01   |Principal" + std::string(91, ' ') + principal);
  // The total has no code, so its amounts start at 108. It includes branch 09, which adds zeros.
  EXPECT_EQ(l[6], "|total||TOTAL DEL INFORME" + std::string(83, ' ') + "|" + monto("1,000,357.00") +
                      "|" + monto("-50,000.00") + "|" + monto("-100,119.00") + "|" +
                      monto("850,238.00") + "|");
}

TEST_F(VentasTotalesTest, ZoneSellerAndBranchConditions) {
  // The filter is a function because it has to run after panel() has opened the report, not when
  // the table of cases is built.
  struct Caso {
    const char* titulo;
    std::function<void()> filtro;
    std::vector<std::string> grupos;
  };
  // Expected codes are in the order of the report, which follows the names. An empty code stands
  // for sales without that data: the header FV 4 has no cost centre, and the note n2 has no
  // physician.
  const Caso casos[] = {
      {"Ventas Acumuladas por Sucursal", [] {}, {"09", "02", "01"}},
      // A code of three characters, compared in lower case.
      {"Ventas Acumuladas por Sucursal", [this] { elegir("CboZon", "Z1A"); }, {"01"}},
      // An eight-digit seller.
      {"Ventas Acumuladas por Sucursal", [this] { elegir("CboVen", "Beto"); }, {"02"}},
      {"Ventas Acumuladas por Centro de Costos", [] {}, {"", "C1", "C2"}},
      {"Ventas Acumuladas por Centro de Costos", [this] { elegir("CboVen", "Ana"); }, {"C1"}},
      {"Ventas Acumuladas por Cliente", [this] { elegir("CboSuc", "02"); }, {"900,300,400"}},
      {"Ventas Acumuladas por Médico", [this] { elegir("CboZon", "Z2"); }, {"", "80,111,222"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    panel(c.titulo);
    c.filtro();
    EXPECT_EQ(grupos(correr()), c.grupos);
  }
}

TEST_F(VentasTotalesTest, ByCostCentreTheLinesWithoutTheirIncludedVat) {
  panel("Ventas Acumuladas por Centro de Costos");
  generar();
  const auto l = compararConDorado("ventotcen.kwd");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENTOTCEN.KWX");
  // 119.00 at 19 included adds 100.00; not included, or at 0, 119.00; the
  // note's 119.00 stays whole.
  EXPECT_EQ(l[5].substr(0, 20), "|detalle|C2   |Venta");
  // 119 / 1.19 = 100, plus 119 and 119 is 338; less the note's 119 leaves 219.
  EXPECT_EQ(l[5].substr(115), "|" + monto("338.00") + "|" + monto("0.00") + "|" + monto("-119.00") +
                                  "|" + monto("219.00") + "|");
  EXPECT_TRUE(empieza(l[3], "|detalle|     |***       "));

  // The lines without their VAT are summed as they are, only the sum cut to
  // cents: 119.01 / 1.19 is 100.008403, twice 200.016806.
  const std::string abril =
      cabeza("2024", "FV", "6", "2024-04-10", "01", "C1", "Z1A", kVendedor1, kCliente1);
  // Two equal lines make the method visible: cutting each to 100.00 first would give 200.00,
  // rounding the sum would give 200.02, and the expected figure is 200.01.
  linea("2024", abril, "119.01", "0", "19", 1);
  linea("2024", abril, "119.01", "0", "19", 1);
  panel("Ventas Acumuladas por Centro de Costos", "2024/04/01", "2024/04/30");
  const auto a = correr();
  ASSERT_EQ(a.size(), 5u);
  EXPECT_EQ(a[3].substr(115, 47), "|" + monto("200.01") + "|" + monto("0.00") + "|");
  EXPECT_EQ(a[4].substr(108, 23), "|" + monto("200.01"));
}

TEST_F(VentasTotalesTest, ByPhysicianAndByCustomerTheIdsGroupedAndUnknownsStarred) {
  panel("Ventas Acumuladas por Médico");
  generar();
  const auto m = compararConDorado("ventotmed.kwd");
  ASSERT_EQ(m.size(), 7u);
  EXPECT_EQ(m[0], "TEMPLATE=REPORTES\\VENTOTMED.KWX");
  // The sales without a physician: a blank id and "***".
  EXPECT_TRUE(empieza(m[3], "|detalle|" + std::string(23, ' ') + "|***"));
  EXPECT_TRUE(empieza(m[4], "|detalle|" + std::string(13, ' ') + "80,111,222|Dr. Otro"));
  EXPECT_TRUE(empieza(m[5], "|detalle|" + std::string(13, ' ') + "79,123,456|Dra. Médica"));
  // 226 counts bytes of the file: 133 before the amounts, four fields of 23 and a closing bar. The
  // é of Médica takes one byte there; in UTF-8 the record would be one longer.
  EXPECT_EQ(m[5].size(), 226u);
  EXPECT_EQ(m[5].substr(133), "|" + monto("1,000,000.00") + "|" + monto("-50,000.00") + "|" +
                                  monto("-100,000.00") + "|" + monto("850,000.00") + "|");

  panel("Ventas Acumuladas por Cliente");
  generar();
  const auto c = compararConDorado("ventotcli.kwd");
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0], "TEMPLATE=REPORTES\\VENTOTCLI.KWX");
  EXPECT_TRUE(empieza(c[3], "|detalle|" + std::string(20, ' ') + "555|***"));
  EXPECT_EQ(c[6].size(), 201u);
}

// The range covers FV 5 of 15 December 2024 and runs into 2025, a year for which this suite
// creates no tables. The report must come out of the 2024 tables with that one sale.
TEST_F(VentasTotalesTest, ARangeIntoTheNextYearReadsTheStartYear) {
  panel("Ventas Acumuladas por Sucursal", "2024/12/01", "2025/01/31");
  const auto l = correr();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[3].substr(0, 24), "|detalle|01   |Principal");
  EXPECT_EQ(l[3].substr(115, 23), "|" + monto("1,000.00"));
}

TEST_F(VentasTotalesTest, BySellerTheRoutinesRecordsShadedEverySecondRow) {
  panel("Ventas Acumuladas por Vendedor");
  generar();
  const auto l = compararConDorado("ventotvend.kwd");
  // Three lines of heading, three sellers, the total and two shading markers.
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENTOTVEND.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/01|2024/03/31|");
  EXPECT_EQ(l[2], kNit);
  EXPECT_EQ(l[3].substr(0, 33), "|detalle|" + std::string(20, ' ') + "|***");
  EXPECT_EQ(l[4], "|detalle|          71,000,111|Ana Vendedora" + std::string(37, ' ') + "|" +
                      monto("1,000,000.00") + "|" + monto("-50,000.00") + "|" +
                      monto("-100,000.00") + "|" + monto("850,000.00") + "|");
  EXPECT_EQ(l[5], "|gris|1|");
  EXPECT_EQ(l[6].substr(0, 43), "|detalle|          12,345,678|Beto Vendedor");
  EXPECT_EQ(l[7].substr(0, 25), "|total||TOTAL DEL INFORME");
  // Names take 50 columns in this report, not 100, so the total's amounts start at 58.
  EXPECT_EQ(l[7].substr(58), "|" + monto("1,000,357.00") + "|" + monto("-50,000.00") + "|" +
                                 monto("-100,119.00") + "|" + monto("850,238.00") + "|");
  // The total is the fourth row the routine returns, and it is counted like the others, so a
  // marker follows it as well.
  EXPECT_EQ(l[8], "|gris|1|");
}

// The markers after rows 2, 4 ... of each run, whatever the routine answers.
TEST_F(VentasTotalesTest, BySellerMarkersCountEachRunsOwnRows) {
  struct Caso {
    int filas;
    std::vector<std::string> despues;
  };
  const Caso casos[] = {
      {1, {"|r1|"}},
      {2, {"|r1|", "|r2|", "|gris|1|"}},
      {3, {"|r1|", "|r2|", "|gris|1|", "|r3|"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.filas);
    // The stub returns as many rows as the case asks for, taken from MariaDB's sequence tables;
    // the count is part of the table name and so is joined to the text. It has exactly three
    // parameters, so a call that also passed branch or zone would fail.
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_reporte_ven_vtasvendedor(e INT UNSIGNED, a VARCHAR(10), "
        "b VARCHAR(10)) SELECT CONCAT('|r', seq, '|') AS registro FROM seq_1_to_" +
        std::to_string(c.filas));
    // The second run checks that the row count starts again: with one row per run, a count carried
    // over would put a marker after the second run's row.
    for (int vez = 0; vez < 2; ++vez) {
      panel("Ventas Acumuladas por Vendedor");
      // The branch and zone the panel offers do not reach the call.
      elegir("CboZon", "Z2");
      const auto l = correr();
      ASSERT_EQ(l.size(), 3u + c.despues.size());
      EXPECT_EQ(std::vector<std::string>(l.begin() + 3, l.end()), c.despues);
    }
  }
  // The routine's record is written as received: a CR LF inside it stays.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_ven_vtasvendedor(e INT UNSIGNED, a VARCHAR(10), "
      "b VARCHAR(10)) SELECT CONCAT('|detalle|uno', CHAR(13, 10), 'dos|') AS registro");
  panel("Ventas Acumuladas por Vendedor");
  const auto s = correr();
  // One record of the routine becomes two lines of the file, next to the three of the heading.
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[3], "|detalle|uno");
  EXPECT_EQ(s[4], "dos|");
  // A record longer than 700 characters is cut.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_ven_vtasvendedor(e INT UNSIGNED, a VARCHAR(10), "
      "b VARCHAR(10)) SELECT CONCAT('|detalle|', REPEAT('x', 800)) AS registro");
  panel("Ventas Acumuladas por Vendedor");
  const auto l = correr();
  ASSERT_EQ(l.size(), 4u);
  // The mark's 9 characters and 691 of the 800 x's make up the 700 that are kept.
  EXPECT_EQ(l[3], "|detalle|" + std::string(691, 'x'));
}

TEST_F(VentasTotalesTest, ComparativeByPhysicianThreeYearsTheMissingOneZero) {
  // The form is closed and opened again so that it starts with the blank company name.
  f->close();
  linkageEmpresa().nombre = "";
  f = abrir();
  clic(*f, "Ventas Comparativas por Médico");
  forms::headless::type(*f, "TxtAno", "2024");
  generar();
  const auto l = compararConDorado("ventotmedcm.kwd");
  // Two lines of heading, two physicians and the total. Sales without a physician have no row
  // here, while the accumulated report lists them under "***".
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENTOTMEDCM.KWX");
  // A blank company name: "|EMPRESA|" then "|" and the tax id at once.
  EXPECT_EQ(l[1], "|EMPRESA||         900,123,456-7|2022|2023|2024|");
  EXPECT_EQ(l[2], "|detalle|" + std::string(13, ' ') + "80,111,222|Dr. Otro" +
                      std::string(92, ' ') + "|" + monto("0.00") + "|" + monto("0.00") + "|" +
                      monto("357.00") + "|");
  EXPECT_TRUE(empieza(l[3], "|detalle|" + std::string(13, ' ') + "79,123,456|Dra. M"));
  // The years are net figures: 2024 is 1,000,000 less 50,000 of discounts and a note of 100,000.
  // 2022 has no tables and shows 0.00.
  EXPECT_EQ(l[3].substr(133),
            "|" + monto("0.00") + "|" + monto("1,500,000.00") + "|" + monto("850,000.00") + "|");
}

TEST_F(VentasTotalesTest, ComparativeByPhysicianColumnsNamedByTheirYears) {
  // 2000: the columns 1998, 1999, 2000; signed totals; an id of zero blank.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reportecom_vtasmed(e INT UNSIGNED, a INT) "
      "SELECT 12345678 AS tmp_nit, 'Uno' AS tmp_nom, 1500000 AS `1998`, 0 AS `1999`, "
      "-25.5 AS `2000` UNION ALL SELECT 0, 'Dos', 0, 0, 100.10 UNION ALL "
      "SELECT 5, 'Tres', 0, 0, -300");
  // With 2000 typed, the report has to find its columns by the names 1998, 1999 and 2000, which
  // are the ones the stub returns.
  clic(*f, "Ventas Comparativas por Médico");
  forms::headless::type(*f, "TxtAno", "2000");
  const auto l = correr();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|1998|1999|2000|");
  EXPECT_EQ(l[2], "|detalle|" + std::string(13, ' ') + "12,345,678|Uno" + std::string(97, ' ') +
                      "|" + monto("1,500,000.00") + "|" + monto("0.00") + "|" + monto("-25.50") +
                      "|");
  EXPECT_EQ(l[3].substr(0, 33), "|detalle|" + std::string(23, ' ') + "|");
  // The total keeps the signs: -25.50 + 100.10 - 300.00 = -225.40.
  EXPECT_EQ(l[5], "|total||TOTAL DEL INFORME" + std::string(83, ' ') + "|" + monto("1,500,000.00") +
                      "|" + monto("0.00") + "|" + monto("-225.40") + "|");
  // A routine without one of the columns: the message names the year.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reportecom_vtasmed(e INT UNSIGNED, a INT) "
      "SELECT 1 AS tmp_nit, 'Uno' AS tmp_nom, 0 AS `1998`, 0 AS `1999`");
  clic(*f, "Ventas Comparativas por Médico");
  forms::headless::type(*f, "TxtAno", "2000");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método 2000", 0), 0u)
      << h.messages[0].text;
  h.messages.clear();
  // A run that fails on the missing column must leave no file behind.
  EXPECT_TRUE(archivos().empty());
}

TEST_F(VentasTotalesTest, ByVatRateOneLinePerCodeAndRateAmountsWithoutSign) {
  const auto n3 = cabeza("2024", "NC", "3", "2024-03-20", "02", "C2", "Z2", kVendedor2, kCliente2);
  linea("2024", n3, "1000", "0", "5");
  panel("Resumen Ventas por Tarifa IVA");
  generar();
  const auto l = compararConDorado("veniva.kwd");
  // Three lines of heading and three rates, with no total. VAT-included lines enter whole in this
  // report, unlike the one by cost centre: at 19 the gross is 400,000 + 119 + 119 - 119 = 400,119.
  // Less 20,000 it is 380,119, whose VAT is 72,222.61, shown as 72,223. The quantity 4 counts the
  // note's line as one more, not one less.
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENIVA.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/01|2024/03/31|");
  EXPECT_EQ(l[2], kNit);
  auto pad = [](std::size_t n, const std::string& v) { return std::string(n - v.size(), ' ') + v; };
  // Exempt: 600,000 less the note's 100,000 and 119; the net less the
  // discount of 30,000.
  EXPECT_EQ(l[3], "|detalle|" + pad(19, "3.000") + "|E| 0.00|" + pad(18, "500,119") + "|" +
                      pad(15, "30,000") + "|" + pad(15, "0") + "|" + pad(18, "470,119") + "|");
  EXPECT_EQ(l[3].size(), 107u);
  // Only a credit note at 5: its figures without their sign, its quantity as it is.
  EXPECT_EQ(l[4], "|detalle|" + pad(19, "1.000") + "|G| 5.00|" + pad(18, "1,000") + "|" +
                      pad(15, "0") + "|" + pad(15, "50") + "|" + pad(18, "1,050") + "|");
  // At 19: 380,119 net, its VAT and total rounded to whole units.
  EXPECT_EQ(l[5], "|detalle|" + pad(19, "4.000") + "|G|19.00|" + pad(18, "400,119") + "|" +
                      pad(15, "20,000") + "|" + pad(15, "72,223") + "|" + pad(18, "452,342") + "|");
  // The panel's other controls change nothing; a range into the next year
  // reads the start year.
  panel("Resumen Ventas por Tarifa IVA", "2024/12/01", "2025/01/31");
  const auto d = correr();
  // Three lines of heading and one rate: the December sale, a single exempt line.
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[3].substr(0, 37), "|detalle|" + pad(19, "1.000") + "|E| 0.00|");
  panel("Resumen Ventas por Tarifa IVA", "2024/04/01", "2024/04/30");
  sinRegistros();
}

// The two routines from an ordinary user's session: invoker's rights on
// the year's tables are enough, and they answer the rows the reports read.
TEST_F(VentasTotalesTest, RoutinesFromAnOrdinaryUsersSession) {
  createUser(uniqueId("vera"), "Vera Ventas", "U", 0, "", "Clave.2024");
  data::Connection sesion;
  sesion.open(userConnectionText(uniqueId("vera"), "Clave.2024"));
  const std::string e = std::to_string(kEmpresa);
  std::vector<std::string> filas;
  // The recordset lives in the loop's header, so it is gone before the next CALL uses the same
  // session.
  for (data::Recordset rs(sesion, "CALL sp_reportecom_vtasmed(" + e + ", 2024)"); !rs.eof();
       rs.moveNext())
    filas.push_back(rs["tmp_nit"].str() + ";" + rs["tmp_nom"].str() + ";" + rs["2022"].str() + ";" +
                    rs["2023"].str() + ";" + rs["2024"].str());
  EXPECT_EQ(filas, (std::vector<std::string>{"80111222;Dr. Otro;0.00;0.00;357.00",
                                             "79123456;Dra. Médica;0.00;1500000.00;850000.00"}));
  // 2030 and its two years before have no tables.
  data::Recordset vacio(sesion, "CALL sp_reportecom_vtasmed(" + e + ", 2030)");
  // With no tables for any of the three years the answer is an empty result, not an error and not
  // rows of zeros.
  EXPECT_TRUE(vacio.eof());
  vacio.close();
  std::size_t n = 0;
  for (data::Recordset rs(
           sesion, "CALL sp_reporte_ven_vtasvendedor(" + e + ", '2024/03/01', '2024/03/31')");
       !rs.eof(); rs.moveNext())
    ++n;
  // Three sellers, the blank one included, and the total, which the routine itself returns as a
  // row.
  EXPECT_EQ(n, 4u);
  EXPECT_THROW(data::Recordset(sesion, "CALL sp_reporte_ven_vtasvendedor(" + e +
                                           ", '2024/02/30', '2024/03/31')"),
               data::DbError);
  sesion.close();
}

// April 2024 has no sales and the second range ends before it starts; both must count as no
// records. For 2019 the comparative report would need 2017 to 2019, for which this suite creates
// no tables.
TEST_F(VentasTotalesTest, NoRowsNoFileAndASecondRunHoldsOnlyItsRows) {
  for (const char* titulo : {"Ventas Acumuladas por Vendedor", "Ventas Acumuladas por Sucursal",
                             "Ventas Acumuladas por Centro de Costos",
                             "Ventas Acumuladas por Médico", "Ventas Acumuladas por Cliente"}) {
    SCOPED_TRACE(titulo);
    panel(titulo, "2024/04/01", "2024/04/30");
    sinRegistros();
    panel(titulo, "2024/03/31", "2024/03/01");
    sinRegistros();
  }
  clic(*f, "Ventas Comparativas por Médico");
  forms::headless::type(*f, "TxtAno", "2019");
  sinRegistros();
  // Two runs of one opening: the second's total only its own rows.
  panel("Ventas Acumuladas por Sucursal");
  const auto primera = correr();
  panel("Ventas Acumuladas por Sucursal");
  elegir("CboZon", "Z2");
  const auto segunda = correr();
  ASSERT_EQ(segunda.size(), 5u);
  // With a single branch left by the zone, the total must equal that branch's amounts; anything
  // carried over from the first run would show here. The two positions differ because the total
  // has no code.
  EXPECT_EQ(segunda[4].substr(108), segunda[3].substr(115));
  panel("Ventas Acumuladas por Sucursal");
  // Opening the panel again must also drop the zone chosen before, so the third run repeats the
  // first line by line.
  EXPECT_EQ(correr(), primera);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
