/*
 * Checks TRAESALDO against a test database whose sessions have their clock fixed on one day, so
 * that "today" and the expected figures do not move. The suite's set-up writes the saved documents
 * and the captures once, and the tests share them: changing a seeded row can shift the figures of
 * several cases. The cases go through the traesaldo helper, which turns the results into text. The
 * one test that writes captures uses a product of its own and deletes their headers in its last
 * step.
 */
#include "common/documento/traesaldo.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

using teskal::Decimal;
using teskal::records::Digits;
using teskal::records::Num;
using teskal::records::Text;

namespace {

// The server's day for every session of these tests, which "today's
// captures" are read against.
std::string hoy() { return "20260520"; }
// MySQL takes CURDATE() from the session's TIMESTAMP, so this holds only for the connection it is
// run on, and each one that writes or reads "today" needs it. The day must be the one hoy() gives:
// the year's tables and the cut-off dates come from that text, the rows' dates from this clock.
void fijarDia(teskal::data::Connection& c) {
  c.execute("SET TIMESTAMP = UNIX_TIMESTAMP('2026-05-20 10:00:00')");
}

class TRAESALDOTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    // Needed before the inserts below, which date their rows with CURDATE().
    fijarDia(c);
    c.execute("CALL sp_crear_tablas_anio(2024)");
    c.execute("CALL sp_crear_tablas_anio(2025)");
    // CT has only com_cot set, which neither query of TRAESALDO accepts, and ZZ, used by documents
    // below, has no row here; lines of both must stay out of the balance. Company 2 has its own
    // FV, so its documents count for that company.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_inv, com_fac, com_rem, com_not, "
        "com_cot, com_inv_tip_doc) VALUES (1, 'EI', 1, 0, 0, 0, 0, 'Entrada'), "
        "(1, 'SI', 1, 0, 0, 0, 0, 'Salida'), (1, 'FV', 0, 1, 0, 0, 0, ''), "
        "(1, 'RM', 0, 0, 1, 0, 0, ''), (1, 'NC', 0, 0, 0, 1, 0, ''), "
        "(1, 'CT', 0, 0, 0, 0, 1, ''), (2, 'FV', 0, 1, 0, 0, 0, '')");
    // Saved documents of 2025: id, company, type, date, state.
    c.execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
        "(1, 1, 'EI', '2025-03-01', 'Activo'), (2, 1, 'SI', '2025-03-05', 'Activo'), "
        "(3, 1, 'FV', '2025-03-05', 'Anulado'), (4, 1, 'CT', '2025-03-05', 'Activo'), "
        "(5, 1, 'EI', '2025-06-15', 'Activo'), (6, 1, 'RM', '2025-03-10', 'Factura'), "
        "(7, 1, 'ZZ', '2025-03-10', 'Activo'), (8, 2, 'FV', '2025-03-10', 'Activo'), "
        "(9, 1, 'FV', '2025-03-10', 'Retorno')");
    c.execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cantidad_leg, det_cosuni, det_total, det_desc_val) VALUES "
        "(1, 1, 'P1', 1, 10, 0, 10, 100, 0), (2, 2, 'P1', 1, -3, 0, 10, -30, 0), "
        "(3, 3, 'P1', 1, -50, 0, 10, -500, 0), (4, 4, 'P1', 1, 50, 0, 10, 500, 0), "
        "(5, 5, 'P1', 1, 5, 0, 12, 60, 0), (6, 6, 'P1', 1, -4, 1, 10, -40, 0), "
        "(7, 7, 'P1', 1, 50, 0, 10, 500, 0), (8, 8, 'P1', 1, 50, 0, 10, 500, 0), "
        "(9, 1, 'P1', 2, 70, 0, 1, 70, 0), (10, 1, 'P1  X', 1, 70, 0, 1, 70, 0), "
        "(11, 9, 'RET', 1, 70, 0, 1, 70, 0), "
        "(20, 1, 'CERO', 1, 3, 0, 0, 100, 0), (21, 2, 'CERO', 1, -3, 0, 0, -50, 0), "
        "(22, 1, 'TERCIO', 1, 3, 0, 0, 100, 0), (23, 1, 'DOS', 1, 3, 0, 0, 2, 0), "
        "(24, 1, 'NEG', 1, 2, 0, 10, 20, 0), (25, 2, 'NEG', 1, -5, 0, 10, -50, 0), "
        "(26, 1, 'DESC', 1, 10, 0, 10, 100, 5)");
    // The state is left to the column's default, and the 2024 case expects this entry to count.
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_fec) VALUES "
        "(1, 1, 'EI', '2024-12-31')");
    c.execute(
        "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_total) "
        "VALUES (1, 'P1', 1, 7, 14)");

    // Today's captures of product HOY in warehouse 1, and a saved entry of today.
    // (A line always has its header: the work tables' key refuses any other.)
    c.execute(std::string("CALL sp_crear_tablas_anio(") + hoy().substr(0, 4) + ")");
    const std::string anio = hoy().substr(0, 4);
    c.execute("INSERT INTO movinv_cab_" + anio +
              " (cab_id, empresa, cab_tip, cab_fec) VALUES (1, 1, 'EI', CURDATE())");
    c.execute("INSERT INTO movinv_det_" + anio +
              " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES (1, 'HOY', 1, 10, 100)");
    // Headers 1 to 4 are the ones that count today for company 1. Header 5 is a day older and
    // enters only when the cut-off date is that day. Header 8 would count, but its lines are for
    // another warehouse or another product.
    c.execute(
        "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa, tmp_comp, tmp_fecha, tmp_usuario) VALUES "
        "(1, 1, 'FV', CURDATE(), 'ana'), (2, 1, 'SI', CURDATE(), 'luis'), "
        "(3, 1, 'EI', CURDATE(), 'ana'), (4, 1, 'NC', CURDATE(), 'pedro'), "
        "(5, 1, 'FV', CURDATE() - INTERVAL 1 DAY, 'ana'), (6, 1, 'ZZ', CURDATE(), 'ana'), "
        "(7, 2, 'FV', CURDATE(), 'ana'), (8, 1, 'RM', CURDATE(), 'ana')");
    // Unlike the saved lines, captures hold positive quantities, and TRAESALDO gives them their
    // sign from the voucher type. The first line's null discount has to count as zero.
    c.execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_total, "
        "tmp_valdesc) VALUES (1, 'HOY', 1, 2, 20, NULL), (2, 'HOY', 1, 1, 10, 0), "
        "(3, 'HOY', 1, 5, 50, 5), (4, 'HOY', 1, 1, 10, 0), (5, 'HOY', 1, 100, 1000, 0), "
        "(6, 'HOY', 1, 100, 1000, 0), (7, 'HOY', 1, 100, 1000, 0), "
        "(8, 'HOY', 2, 100, 1000, 0), (8, 'OTRO', 1, 100, 1000, 0)");
  }

  // The figures are kept as text with two decimals, so a case compares exactly what it writes,
  // "3.00" and not 3.
  struct Saldo {
    std::string saldo, costo, cosuni, hay;
    std::optional<teskal::data::DbError> error;
  };

  // Without a connection of its own, a call reads on the fixture's session.
  Saldo traesaldo(const std::string& fecha, const char* producto, unsigned bodega = 1,
                  unsigned excluir = 0, unsigned empresa = 1,
                  teskal::data::Connection* conexion = nullptr) {
    Digits<9> e;
    e = empresa;
    Digits<8> f;
    f = fecha;
    Digits<4> b;
    b = bodega;
    Digits<11> x;
    x = excluir;
    Num<16, 2> saldo, costo;
    // The results start at 99 and "?", values no case expects, so one that TRAESALDO left
    // unwritten would fail the comparison.
    saldo = 99;
    costo = 99;
    Digits<16> cosuni;
    cosuni = 99;
    Text<1> hay("?");
    Saldo r;
    r.error = TRAESALDO(conexion ? *conexion : sesion_, e, f, Text<20>(producto), b, saldo, costo,
                        cosuni, x, hay);
    r.saldo = saldo.value().toString(2);
    r.costo = costo.value().toString(2);
    // The field holds digits with two implied decimals: 1125 reads as 11.25.
    r.cosuni = teskal::common::impliedValue(cosuni, 2).toString(2);
    r.hay = hay.str();
    return r;
  }

  // The fixture is built anew for each test, and its session with it, so the clock has to be set
  // again each time.
  void SetUp() override { fijarDia(sesion_); }

  teskal::data::Connection sesion_{connectionText()};
};

// Today's captures are for other products, so these figures come from saved lines alone. The unit
// cost is cut, not rounded: DOS gives 2 / 3 = 0.66. It is also a magnitude: NEG, at -30 over -3,
// gives 10.00. DESC takes its discount off the cost first, (100 - 5) / 10 = 9.50. The product with
// quotes in it is bound as a parameter and simply matches no line.
TEST_F(TRAESALDOTest, SavedDocumentsOfTheYearUpToTheCutOffDate) {
  const struct {
    const char* fecha;
    const char* producto;
    unsigned bodega, excluir, empresa;
    const char* saldo;
    const char* costo;
    const char* cosuni;
    const char* hay;
  } casos[] = {
      // 10 in, 3 out, 4 out on a delivery note taken into an invoice, which
      // still counts: the goods left with it
      {"20250614", "P1", 1, 0, 1, "3.00", "30.00", "10.00", "S"},
      {"20250615", "P1", 1, 0, 1, "8.00", "90.00", "11.25", "S"},  // the day counts
      {"20250304", "P1", 1, 0, 1, "10.00", "100.00", "10.00", "S"},
      {"20241231", "P1", 1, 0, 1, "7.00", "14.00", "2.00", "S"},     // only that year's tables
      {"20250614", "P1", 1, 1, 1, "-7.00", "-70.00", "10.00", "S"},  // line 1 left out
      {"20250614", "P1", 2, 0, 1, "70.00", "70.00", "1.00", "S"},
      {"20250614", "P1", 1, 0, 2, "50.00", "500.00", "10.00", "S"},  // the other company
      {"20250614", "P1 ", 1, 0, 1, "3.00", "30.00", "10.00", "S"},
      {"20250614", "RET", 1, 0, 1, "70.00", "70.00", "1.00", "S"},  // a "Retorno" counts
      {"20250614", "CERO", 1, 0, 1, "0.00", "0.00", "0.00", "N"},   // cost 50 on no stock
      {"20250614", "TERCIO", 1, 0, 1, "3.00", "100.00", "33.33", "S"},
      {"20250614", "DOS", 1, 0, 1, "3.00", "2.00", "0.66", "S"},
      {"20250614", "NEG", 1, 0, 1, "-3.00", "-30.00", "10.00", "S"},
      {"20250614", "DESC", 1, 0, 1, "10.00", "95.00", "9.50", "S"},
      {"20250614", "P1' OR '1'='1", 1, 0, 1, "0.00", "0.00", "0.00", "N"},
      {"20190614", "P1", 1, 0, 1, "0.00", "0.00", "0.00", "N"},  // no tables for the year
      {"00000000", "P1", 1, 0, 1, "0.00", "0.00", "0.00", "N"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.fecha) + " " + c.producto + " " + std::to_string(c.bodega));
    const Saldo r = traesaldo(c.fecha, c.producto, c.bodega, c.excluir, c.empresa);
    EXPECT_FALSE(r.error.has_value()) << (r.error ? r.error->description() : "");
    EXPECT_EQ(r.saldo, c.saldo);
    EXPECT_EQ(r.costo, c.costo);
    EXPECT_EQ(r.cosuni, c.cosuni);
    EXPECT_EQ(r.hay, c.hay);
  }
}

// Saved 10 at 100; today's captures of any user: an invoice takes 2 (20), an
// inventory issue 1 (10), a receipt brings 5 (50, discount 5), a note 1 (10).
// Yesterday's capture, unknown or other company's voucher types, a line
// without its header and other warehouses or products do not count.
TEST_F(TRAESALDOTest, TodaysCapturesOfEveryUserCount) {
  // The quantity is 10 - 2 - 1 + 5 + 1 = 13 and the cost 100 - 20 - 10 + 45 + 10 = 125; 125 / 13 =
  // 9.615 is cut to 9.61.
  const Saldo r = traesaldo(hoy(), "HOY");
  EXPECT_FALSE(r.error.has_value());
  EXPECT_EQ(r.saldo, "13.00");
  EXPECT_EQ(r.costo, "125.00");
  EXPECT_EQ(r.cosuni, "9.61");
  EXPECT_EQ(r.hay, "S");
}

// A document dated the day before sees the captures of that day, its own
// among them, beside today's: yesterday's invoice takes 100 (1000), and the
// entry saved today is after the cut-off. The line checks' routine agrees.
TEST_F(TRAESALDOTest, CapturesOfTheCutOffDayCountBesideTodays) {
  // Without the saved entry, the captures give -2 - 1 + 5 + 1 - 100 = -97, at -20 - 10 + 45 + 10 -
  // 1000 = -975. The unit cost is 975 / 97, cut to 10.05.
  const Saldo r = traesaldo("20260519", "HOY");
  EXPECT_FALSE(r.error.has_value());
  EXPECT_EQ(r.saldo, "-97.00");
  EXPECT_EQ(r.costo, "-975.00");
  EXPECT_EQ(r.cosuni, "10.05");
  EXPECT_EQ(r.hay, "S");
  // The stored procedure is asked for the same company, product, warehouse and day, and must give
  // the same balance and total cost; a change to the rules of one has to be made in the other.
  teskal::data::Recordset rs(sesion_,
                             "CALL sp_consulta_saldoinv_fecha(1, 2026, 'HOY', 1, '2026-05-19')");
  EXPECT_EQ(rs["tmp_saldo"].decimal(), Decimal(-97));
  EXPECT_EQ(rs["tmp_costot"].decimal(), Decimal(-975));
}

// The captures' lines as they are written, changed and removed, and their
// headers changed: the figures follow each step. A receipt brings 10 at 100
// and 2.499 (counted 2.49) at 25 less a discount of 2 (stored negative); an
// invoice takes 3 at 30 less 1.
TEST_F(TRAESALDOTest, TodaysCapturesFollowTheirWrites) {
  // The writes go through a second session and the balance is read on the fixture's, as when
  // another user is capturing. Both need the fixed clock for their CURDATE() to agree.
  teskal::data::Connection c(connectionText());
  fijarDia(c);
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa, tmp_comp, tmp_fecha, tmp_usuario) VALUES "
      "(10, 1, 'EI', CURDATE(), 'ana'), (11, 1, 'FV', CURDATE(), 'luis')");
  // The first step expects 10 + 2.49 - 3 = 9.49. The discount is subtracted as a magnitude for
  // receipt and invoice alike, so the cost is 100 + 25 - 2 = 123 from the receipt and -30 - 1 =
  // -31 from the invoice, 92 in all.
  c.execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_total, "
      "tmp_valdesc) VALUES (10, 'LLEVA', 1, 10, 100, 0), (10, 'LLEVA', 1, 2.499, 25, -2), "
      "(11, 'LLEVA', 1, 3, 30, 1), (11, 'LLEVA', 2, 50, 500, 0)");
  const struct {
    const char* paso;
    std::vector<std::string> sql;
    const char* saldo;
    const char* costo;
    const char* cosuni;
    const char* hay;
  } pasos[] = {
      {"capturadas", {}, "9.49", "92.00", "9.69", "S"},
      {"la factura lleva 4",
       {"UPDATE tmp_detalle_inv SET tmp_cantidad = 4 WHERE tmp_id = 11 AND tmp_bod = 1"},
       "8.49",
       "92.00",
       "10.83",
       "S"},
      {"la entrada es de ayer",
       {"UPDATE tmp_cabeza SET tmp_fecha = CURDATE() - INTERVAL 1 DAY WHERE tmp_id = 10"},
       "-4.00",
       "-31.00",
       "7.75",
       "S"},
      {"la entrada vuelve a hoy y pierde una línea",
       {"UPDATE tmp_cabeza SET tmp_fecha = CURDATE() WHERE tmp_id = 10",
        "DELETE FROM tmp_detalle_inv WHERE tmp_id = 10 AND tmp_cantidad = 10"},
       "-1.51",
       "-8.00",
       "5.29",
       "S"},
      {"la otra bodega pasa a esta",
       {"UPDATE tmp_detalle_inv SET tmp_bod = 1 WHERE tmp_id = 11 AND tmp_bod = 2"},
       "-51.51",
       "-508.00",
       "9.86",
       "S"},
      {"la factura pasa a ser una entrada",
       {"UPDATE tmp_cabeza SET tmp_comp = 'EI' WHERE tmp_id = 11"},
       "56.49",
       "552.00",
       "9.77",
       "S"},
      {"las capturas se descartan",
       {"DELETE FROM tmp_cabeza WHERE tmp_id IN (10, 11)"},
       "0.00",
       "0.00",
       "0.00",
       "N"},
  };
  // Each step starts from what the one before left, so their order matters. After the line of 10
  // is deleted, for example, the receipt keeps 2.49 at 23 against the invoice's 4 at 31: -1.51 at
  // -8. The last step deletes just the headers, and that alone must bring the balance to zero.
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.paso);
    for (const std::string& sql : p.sql) c.execute(sql);
    const Saldo r = traesaldo(hoy(), "LLEVA");
    EXPECT_FALSE(r.error.has_value());
    EXPECT_EQ(r.saldo, p.saldo);
    EXPECT_EQ(r.costo, p.costo);
    EXPECT_EQ(r.cosuni, p.cosuni);
    EXPECT_EQ(r.hay, p.hay);
  }
}

// A connection that was never opened makes the first query fail with something other than a
// missing table, which TRAESALDO would have taken as zero stock without an error.
TEST_F(TRAESALDOTest, AFailureGivesZerosAndIsHandedToTheCaller) {
  teskal::data::Connection cerrada;
  const Saldo r = traesaldo("20250614", "P1", 1, 0, 1, &cerrada);
  ASSERT_TRUE(r.error.has_value());
  // Searching backwards from position 0 can match only at the start, so this asks that the message
  // begin with these words, whatever detail follows.
  EXPECT_EQ(teskal::data::errorMessage("TRAESALDO", *r.error)
                .rfind("Se generó error en el Método TRAESALDO", 0),
            0u);
  // The helper's 99s are gone because TRAESALDO clears its results before it touches the database.
  EXPECT_EQ(r.saldo, "0.00");
  EXPECT_EQ(r.costo, "0.00");
  EXPECT_EQ(r.cosuni, "0.00");
  EXPECT_EQ(r.hay, "N");
}

}  // namespace
