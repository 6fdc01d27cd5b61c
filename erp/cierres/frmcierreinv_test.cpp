/*
 * Tests the year-end stock closing form by writing 2024 movements straight into the year's tables,
 * running the form headless and reading the 2025 tables back with SQL. SetUp empties the tables
 * and seeds a common set of types, products and documents; the tests add what their case needs
 * through documento, lote and serie. cerrar drives the form to its last message, and valor turns a
 * query into one string to compare. Tables outlive a single test, so a column renamed in one must
 * be named back before the next.
 */
#include "erp/cierres/frmcierreinv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "erp/erp_forms.h"
#include "tests/support/session_test.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::type;

namespace {

// The seeded balance every test starts from: at warehouse 1, A has 3 units worth 20.00, L has 10 -
// 4 = 6 worth 60.00 and Z has none; at warehouse 2, S has 2 - 1 = 1 worth 250.00. X, with
// art_controlex 0, does not reach the opening. A changed seed line changes the figures expected
// below.
class CierreInventarios : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
    c.execute("CALL sp_crear_tablas_anio(2025)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    erp::registerErpForms();
    auto& r = root();
    // Lots and serials go first, then lines, then headers, so no row is deleted while others still
    // name its cab_id or det_id. Locks and counters are cleared too, or one test's would reach the
    // next.
    for (const char* t :
         {"movinv_lot_2024", "movinv_ser_2024", "movinv_det_2024", "movinv_cab_2024",
          "movinv_lot_2025", "movinv_ser_2025", "movinv_det_2025", "movinv_cab_2025",
          "movctb_bloqueo", "mae_comprobantes", "mae_productos", "aud_log"})
      r.execute(std::string("DELETE FROM ") + t);
    // Only SI has com_inv_saldo 1, which makes it the opening's type. Its counter starts at 25, so
    // the first opening is number 25 and leaves the counter at 26.
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_saldo, "
        "com_controla, com_prox) VALUES (1, 'EN', 'ENTRADA', 1, 0, 1, 1), "
        "(1, 'SA', 'SALIDA', 1, 0, 1, 1), (1, 'SI', 'SALDO INICIAL', 1, 1, 1, 25)");
    r.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
        "art_serie) VALUES (1, 'A', 'TORNILLO', 1, 0, 0), (1, 'L', 'PINTURA', 1, 1, 0), "
        "(1, 'S', 'MOTOR', 1, 0, 1), (1, 'X', 'SERVICIO', 0, 0, 0), (1, 'Z', 'CABLE', 1, 0, 0)");
    // The warehouses the year's lines, and so the opening's, name.
    r.execute(
        "INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Uno'), (1, 2, "
        "'Dos')");
    // An entry of everything, an issue of some lots and a serial, an
    // annulled entry, and a cable whose units all left at a lower cost.
    const auto e = documento("EN", "2024-02-01", "Activo",
                             {{"A", 1, "3", "20"},
                              {"L", 1, "10", "100"},
                              {"S", 2, "2", "500"},
                              {"X", 1, "5", "50"},
                              {"Z", 1, "2", "30"}});
    lote(e, 1, "L1", "6");
    lote(e, 1, "L2", "4");
    serie(e, 2, "S1");
    serie(e, 2, "S2");
    const auto s =
        documento("SA", "2024-05-01", "Activo",
                  {{"L", 1, "-4", "-40"}, {"S", 2, "-1", "-250"}, {"Z", 1, "-2", "-20"}});
    // Lot quantities carry no sign even on an issue, so the direction has to come from the line:
    // L1 ends at 6 - 4 = 2 and L2 stays at 4.
    lote(s, 0, "L1", "4");
    serie(s, 1, "S1");
    documento("EN", "2024-06-01", "Anulado", {{"A", 1, "100", "1000"}});
    signIn(uniqueId("cieinv"), "A");
    linkageEmpresa().codigo = 1;
  }

  struct Linea {
    const char* cod;
    int bod;
    // Quantity and total are text so that they become exact decimals without passing through a
    // floating type; on an issue both are negative.
    const char* cantidad;
    const char* total;
  };
  // A 2024 document; the ids of its lines.
  std::vector<long long> documento(const char* tipo, const char* fecha, const char* estado,
                                   const std::vector<Linea>& lineas) {
    auto& r = root();
    r.execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (1, ?, '1', ?, ?)",
        {tipo, fecha, estado});
    // Read at once, before the line inserts below move the connection's last identity on to their
    // own ids.
    const auto cab = r.lastIdentity();
    std::vector<long long> ids;
    for (const auto& l : lineas) {
      r.execute(
          "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_total) "
          "VALUES (?, ?, ?, ?, ?)",
          {cab, l.cod, l.bod, data::Value::decimal(l.cantidad), data::Value::decimal(l.total)});
      ids.push_back(static_cast<long long>(r.lastIdentity()));
    }
    return ids;
  }
  void lote(const std::vector<long long>& lineas, std::size_t i, const char* lote,
            const char* cantidad) {
    // Taking cab_id from the line itself keeps a lot under the same document as its line.
    root().execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) "
        "SELECT cab_id, det_id, ?, '2026-06-30', ? FROM movinv_det_2024 WHERE det_id = ?",
        {lote, data::Value::decimal(cantidad), lineas[i]});
  }
  void serie(const std::vector<long long>& lineas, std::size_t i, const char* serie) {
    root().execute(
        "INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie, ser_marca) "
        "SELECT cab_id, det_id, ?, 'ACME' FROM movinv_det_2024 WHERE det_id = ?",
        {serie, lineas[i]});
  }
  // Runs a whole closing, answering Yes, and gives the last message shown. The question is itself
  // a message, so a closing that ends without a word returns the question's text, not an empty
  // string. The form must have closed by then, whether the closing worked or failed.
  std::string cerrar(const std::string& ano) {
    auto f = h.open<erp::FRMCIERREINV>();
    type(*f, "TXT-ANO", ano);
    h.messages.clear();
    // The answer is queued before the click, because the click runs through the question to the
    // end before it returns.
    h.answers.push_back(forms::mb::kYes);
    click(*f, "CMD-ACEPTAR");
    EXPECT_FALSE(f->isOpen());
    return h.messages.empty() ? std::string() : h.messages.back().text;
  }
  // Gives the first column of the first row, or an empty string when there is no row. GROUP_CONCAT
  // in a query brings several rows into that one value, so a missing or extra row breaks the
  // comparison.
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? std::string() : rs[0].str();
  }
};

constexpr const char* kExito = "El proceso de cierre de Inventarios se ha ejecutado con éxito";

TEST_F(CierreInventarios, WritesTheOpeningDocumentWithItsLotsAndSerials) {
  EXPECT_EQ(cerrar("2024"), kExito);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS('|', cab_tip, cab_num, cab_fec, cab_estado, "
                  "cab_aprobo, cab_comenta)) FROM movinv_cab_2025"),
            "SI|25|2025-01-01|Activo|cierr|SALDO INICIAL GENERADO");
  // By warehouse and product; 20.00 over 3 units is 6.66; the cable with no
  // units left is not carried, whatever value its lines leave.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS('|', det_bod, det_cod, det_cantidad, "
                  "det_cosuni, det_total, det_lot, det_ser) ORDER BY det_id SEPARATOR ' ') "
                  "FROM movinv_det_2025"),
            "1|A|3.0000|6.6600|20.00|0|0 1|L|6.0000|10.0000|60.00|1|0 "
            "2|S|1.0000|250.0000|250.00|0|1");
  // Each lot opens with what is left of it, 2 + 4 making the line's 6 units. The join checks that
  // the lots hang from the new 2025 line.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(l.lot_lote, ' ', l.lot_cantidad, ' ', l.lot_fecven) "
                  "ORDER BY l.lot_lote) FROM movinv_lot_2025 l JOIN movinv_det_2025 d "
                  "ON d.det_id = l.det_id AND d.det_cod = 'L'"),
            "L1 2.0000 2026-06-30,L2 4.0000 2026-06-30");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(s.ser_serie, ' ', s.ser_marca)) FROM "
                  "movinv_ser_2025 s JOIN movinv_det_2025 d ON d.det_id = s.det_id "
                  "AND d.det_cod = 'S'"),
            "S2 ACME");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'SI'"), "26");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM aud_log WHERE evento = 'HERRAMIENTA'"), "0");
}

// A delivery note counts its whole issue while in force, invoiced in part or
// whole, and the invoice's lines of its goods move nothing: the opening is
// the stock every reading gives at the cut-off.
TEST_F(CierreInventarios, InvoicedDeliveryNotesOpenAtTheStockTheReadingsGive) {
  auto& r = root();
  r.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_fac, com_controla, "
      "com_prox) VALUES (1, 'RM', 'REMISION', 1, 0, 1, 1), (1, 'FV', 'FACTURA', 0, 1, 1, 1)");
  r.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex) VALUES "
      "(1, 'P', 'PARCIAL', 1), (1, 'T', 'TOTAL', 1)");
  documento("EN", "2024-03-01", "Activo", {{"P", 1, "10", "100"}, {"T", 1, "10", "100"}});
  const auto nota =
      documento("RM", "2024-04-01", "Factura", {{"P", 1, "-4", "-40"}, {"T", 1, "-4", "-40"}});
  r.execute(
      "UPDATE movinv_det_2024 SET det_cantidad_leg = IF(det_cod = 'P', -3, -4) "
      "WHERE det_id IN (?, ?)",
      {nota[0], nota[1]});
  const auto factura =
      documento("FV", "2024-04-02", "Activo", {{"P", 1, "-3", "-30"}, {"T", 1, "-4", "-40"}});
  // This mark keeps the invoice's lines out of the balance. If they counted too, P would open with
  // 10 - 4 - 3 = 3 units and T with 10 - 4 - 4 = 2, where 6 of each are expected.
  r.execute("UPDATE movinv_det_2024 SET det_de_remision = 1 WHERE det_id IN (?, ?)",
            {factura[0], factura[1]});
  ASSERT_EQ(cerrar("2024"), kExito);
  for (const char* cod : {"P", "T"}) {
    SCOPED_TRACE(cod);
    EXPECT_EQ(valor(std::string("SELECT CONCAT(det_cantidad, ' ', det_total) FROM movinv_det_2025 "
                                "WHERE det_cod = '") +
                    cod + "'"),
              "6.0000 60.00");
    data::Recordset rs(r, "CALL sp_consulta_saldoinv_fecha(1, 2024, ?, 1, '2024-12-31')", {cod});
    EXPECT_EQ(rs["tmp_saldo"].str(), "6.0000");
    EXPECT_EQ(rs["tmp_costot"].str(), "60.00");
  }
}

// The balance query names no step of its own: a failure there names the
// last column read, the opening type's.
TEST_F(CierreInventarios, AFailedBalanceQueryNamesTheLastColumnRead) {
  root().execute("ALTER TABLE movinv_det_2024 RENAME COLUMN det_desc_val TO det_desc_fuera");
  const std::string mensaje = cerrar("2024");
  // Named back before the checks, since the tests that follow use the same table and SetUp only
  // deletes rows.
  root().execute("ALTER TABLE movinv_det_2024 RENAME COLUMN det_desc_fuera TO det_desc_val");
  EXPECT_NE(mensaje.find("Se generó error en el Método com_cod"), std::string::npos) << mensaje;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2025 WHERE cab_aprobo = 'cierr'"), "0");
}

// The second closing must remove the first one's lines, lots and serials along with its header, or
// the counts would double. It takes a new number, 26, and does not use 25 again. The entry of
// 2024-12-31 takes A from 3 to 4 units, so the last day belongs to the closing year.
TEST_F(CierreInventarios, ARerunReplacesTheEarlierOpeningWhole) {
  ASSERT_EQ(cerrar("2024"), kExito);
  documento("EN", "2024-12-31", "Activo", {{"A", 1, "1", "10"}});
  ASSERT_EQ(cerrar("2024"), kExito);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num) FROM movinv_cab_2025"), "26");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_det_2025"), "3");
  EXPECT_EQ(valor("SELECT det_cantidad FROM movinv_det_2025 WHERE det_cod = 'A'"), "4.0000");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_lot_2025"), "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_ser_2025"), "1");
}

// Each line's cost is its total less its discount, both with the line's
// sign; a counter of 0 gives a blank number and is left at 1.
TEST_F(CierreInventarios, ALinesCostIsItsTotalLessItsDiscountAndACounterOfZeroGivesNoNumber) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex) VALUES "
      "(1, 'D', 'DESCONTADO', 1)");
  documento("EN", "2024-03-01", "Activo", {{"D", 1, "5", "100"}});
  const auto salida = documento("SA", "2024-03-02", "Activo", {{"D", 1, "-1", "-20"}});
  // The discount has the issue's sign, so the line costs -20 - (-2) = -18. That leaves 100 - 18 =
  // 82.00 over 4 units, 20.50 each.
  root().execute("UPDATE movinv_det_2024 SET det_desc_val = -2 WHERE det_id = ?", {salida[0]});
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'SI'");
  ASSERT_EQ(cerrar("2024"), kExito);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', det_cantidad, det_cosuni, det_total) FROM "
                  "movinv_det_2025 WHERE det_cod = 'D'"),
            "4.0000|20.5000|82.00");
  // The brackets tell a header with a blank number from no header at all, for which valor would
  // give an empty string too.
  EXPECT_EQ(valor("SELECT CONCAT('[', cab_num, ']') FROM movinv_cab_2025"), "[]");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'SI'"), "1");
}

// The unit cost is the exact quotient cut to two decimals: never one that
// rounding it first carried up a cent.
TEST_F(CierreInventarios, AUnitCostIsTheQuotientCutAtItsCents) {
  // 2.0059 x 3.39 is 6.800001, just over 6.80, so the quotient falls just short of 3.39; rounded
  // to four decimals first, it would read 3.3900 and be cut to 3.39. E3 is 0.1428... cut to 0.14,
  // and E4 shows that an exact quotient stays as it is.
  const struct {
    const char* cod;
    const char* cantidad;
    const char* total;
    const char* cosuni;
  } casos[] = {
      {"E1", "2.0059", "6.80", "3.3800"},   // 3.3899995...
      {"E2", "-2.0059", "6.80", "3.3800"},  // a negative balance, its cost without sign
      {"E3", "7", "1.00", "0.1400"},
      {"E4", "4", "10.00", "2.5000"},
  };
  for (const auto& c : casos) {
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex) VALUES "
        "(1, ?, ?, 1)",
        {c.cod, c.cod});
    documento("EN", "2024-03-01", "Activo", {{c.cod, 1, c.cantidad, c.total}});
  }
  ASSERT_EQ(cerrar("2024"), kExito);
  for (const auto& c : casos)
    EXPECT_EQ(valor(std::string("SELECT det_cosuni FROM movinv_det_2025 WHERE det_cod = '") +
                    c.cod + "'"),
              c.cosuni)
        << c.cod;
}

// The question comes first; then the box is read as a number, and a year the
// year tables cannot have is refused by the database's message.
TEST_F(CierreInventarios, TheQuestionComesBeforeTheYearIsRead) {
  auto f = h.open<erp::FRMCIERREINV>();
  // The box takes four digits, as its mask "9999" lets them be typed.
  for (const char* tecleado : {"20x4", "20245", "-24"})
    EXPECT_ANY_THROW(type(*f, "TXT-ANO", tecleado)) << tecleado;
  type(*f, "TXT-ANO", "24");
  h.answers.push_back(forms::mb::kNo);
  click(*f, "CMD-ACEPTAR");
  // The question is the only message: after No the year is not complained of and the form stays
  // open.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages.back().text, "Desea generar el cierre de inventarios para el año dado ?");
  EXPECT_TRUE(f->isOpen());
  // The same 24, now answered with Yes, reaches the database and is refused with no header
  // written.
  EXPECT_NE(cerrar("24").find("Año inválido"), std::string::npos);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2025"), "0");
}

TEST_F(CierreInventarios, MakesTheNextYearsTablesAndRefusesWithoutTheOpeningType) {
  // Only 2090 gets its tables here; those of 2091 must come from the closing. A year without
  // movements still closes with success.
  root().execute("CALL sp_crear_tablas_anio(2090)");
  EXPECT_EQ(cerrar("2090"), kExito);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                  "DATABASE() AND table_name IN ('movinv_cab_2091', 'movinv_det_2091')"),
            "2");
  {
    // The names are read to the end and the recordset closed before the drops run on the same
    // connection. The backslash makes the underscore a plain character in LIKE instead of a
    // wildcard.
    std::vector<std::string> hechas;
    data::Recordset rs(root(),
                       "SELECT table_name FROM information_schema.tables WHERE "
                       "table_schema = DATABASE() AND table_name LIKE '%\\_2091'");
    for (; !rs.eof(); rs.moveNext()) hechas.push_back(rs[0].str());
    rs.close();
    for (const auto& t : hechas) root().execute("DROP TABLE `" + t + "`");
  }
  // A closed closing year is only read: its closing goes on.
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_cie) VALUES (1, 2024, 1)");
  EXPECT_EQ(cerrar("2024"), kExito);
  // Still number 25: the 2090 closing had nothing to carry and took none.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num) FROM movinv_cab_2025"), "25");
  // No opening type: the earlier opening is removed all the same, no number
  // is taken.
  root().execute("UPDATE mae_comprobantes SET com_inv_saldo = 0");
  EXPECT_EQ(cerrar("2024"), "No existe un comprobante para procesar saldos del nuevo año");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_2025 WHERE cab_aprobo = 'cierr'"), "0");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'SI'"), "26");
  // A closing year without its tables ends with nothing shown.
  root().execute("UPDATE mae_comprobantes SET com_inv_saldo = 1");
  EXPECT_EQ(cerrar("2086"), "Desea generar el cierre de inventarios para el año dado ?");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'SI'"), "26");
  {
    std::vector<std::string> hechas;
    data::Recordset rs(root(),
                       "SELECT table_name FROM information_schema.tables WHERE "
                       "table_schema = DATABASE() AND table_name LIKE '%\\_2087'");
    for (; !rs.eof(); rs.moveNext()) hechas.push_back(rs[0].str());
    rs.close();
    for (const auto& t : hechas) root().execute("DROP TABLE `" + t + "`");
  }
}

}  // namespace
