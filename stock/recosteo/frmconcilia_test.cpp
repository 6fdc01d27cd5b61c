// The reconciliation of stock and accounting costs on the real tables, and
// the re-posting of the invoices it lists.
#include "stock/recosteo/frmconcilia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Three stock vouchers against two accounting ones: invoice FV 500 with wrong cost lines, purchase
// CM 7 that agrees, and invoice FV 501 with no accounting voucher, the one whose posting has to
// fail. A change to these rows moves the row numbers and amounts the tests check.
class FrmConciliaTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form starts on today: a day the test fixes.
    fixToday({2025, 3, 18});
    anio_ = Date::today().year;
    mes_ = Date::today().month;
    y_ = std::to_string(anio_);
    // The movement tables carry the year in their names, so they must exist before the deletes and
    // inserts below.
    tablasDelAnio(anio_);
    for (const std::string& t : std::vector<std::string>{
             "mae_comprobantes", "mae_productos", "mae_prod_fam", "movinv_cab_" + y_,
             "movinv_det_" + y_, "movctb_cab_" + y_, "movctb_det_" + y_, "movctb_bloqueo"})
      root().execute("DELETE FROM " + t);
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ana";
    // com_fac is 1 for FV and 0 for CM, which is why the button is expected to pass over the
    // purchase.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_fac) VALUES (1, 'FV', 'Factura', 1, 0, 1), (1, 'CM', 'Compra', 1, 1, 0)");
    // Each family has its own inventory and cost accounts, so an invoice with one product of each
    // is listed on three rows.
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv, puc_cos, puc_compra) VALUES "
        "(1, 'F1', 'Uno', '1435', '6135', '1435'), (1, 'F2', 'Dos', '1436', '6136', '1436'), "
        "(1, 'F3', 'Tres', '1437', '6137', '1437')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_fam) VALUES "
        "(1, 'P1', 'F1'), (1, 'P2', 'F2'), (1, 'P3', 'F3')");
    char fecha[16];
    std::snprintf(fecha, sizeof fecha, "%04d-%02d-01", anio_, mes_);
    const std::string f(fecha);
    root().execute("INSERT INTO movinv_cab_" + y_ +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) VALUES "
                       "(1, 1, 'FV', '500', ?, 900), (2, 1, 'CM', '7', ?, 800), "
                       "(3, 1, 'FV', '501', ?, 900)",
                   {f, f, f});
    // Issues are negative in quantity and total. FV 500 takes out 200, 50 and 30 from families F1,
    // F2 and F3.
    root().execute("INSERT INTO movinv_det_" + y_ +
                   " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                   "(1, 'P1', 1, -2, -200), (1, 'P2', 1, -1, -50), (1, 'P3', 1, -1, -30), "
                   "(2, 'P1', 1, 10, 1000), (3, 'P1', 1, -1, -100)");
    // The invoice's voucher: its cost posted short on F1 and missing on F3;
    // the customer and sale lines are not its cost lines.
    root().execute("INSERT INTO movctb_cab_" + y_ +
                       " (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec) "
                       "VALUES (1, 1, 'ven', 1, 'FV', '500', ?), (2, 1, 'inv', 2, 'CM', '7', ?)",
                   {f, f});
    // Against those issues, 1435 holds 180 instead of 200, 1436 holds its 50, and 1437 has no
    // line. CM 7 posts 1000 on 1435, the same as its stock total.
    root().execute("INSERT INTO movctb_det_" + y_ +
                   " (mov_id, lmov_cta, lmov_debito, lmov_credito) VALUES "
                   "(1, '1305', 500, 0), (1, '4135', 0, 500), (1, '1435', 0, 180), "
                   "(1, '6135', 180, 0), (1, '1436', 0, 50), (1, '6136', 50, 0), "
                   "(2, '1435', 1000, 0)");
  }
  // The lines of voucher 1 as "account debit credit", sorted by account so that lines inserted
  // again in another order still compare equal.
  std::vector<std::string> lineas() {
    data::Recordset rs(root(),
                       "SELECT lmov_id, lmov_cta, lmov_debito, lmov_credito FROM movctb_det_" + y_ +
                           " WHERE mov_id = 1 ORDER BY lmov_cta");
    std::vector<std::string> r;
    for (; !rs.eof(); rs.moveNext())
      r.push_back(rs["lmov_cta"].str() + " " + rs["lmov_debito"].str() + " " +
                  rs["lmov_credito"].str());
    return r;
  }
  // The highest line id so far. Lines deleted and inserted again with equal amounts would look the
  // same in lineas() but would raise this number.
  long long ultimaLinea() {
    data::Recordset rs(root(), "SELECT MAX(lmov_id) AS m FROM movctb_det_" + y_);
    return rs["m"].int64();
  }

  int anio_ = 0;
  int mes_ = 0;
  std::string y_;
};

TEST_F(FrmConciliaTest, ListsEachVoucherPerAccountAndRepostsEveryInvoiceRow) {
  auto r = h.open("FRMCONCILIA", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  // The range opens on the first of the month and ends today, so the fixture's vouchers, dated the
  // 1st, are listed without picking a date.
  EXPECT_EQ(f.datePicker("DtFec1").date().day, 1);
  EXPECT_EQ(f.datePicker("DtFec2").date(), Date::today());
  const auto& g = f.grid("VSFlex");
  // Row 0 is the heading, so 6 rows are 1 + 1 + 3 + 1.
  ASSERT_EQ(g.rows(), 6);  // the purchase, the invoice on three rows, the other invoice
  EXPECT_EQ(g.textMatrix(1, 0), "CM");
  EXPECT_EQ(g.value(1, 7), Decimal()) << "the purchase matches";
  EXPECT_EQ(g.value(1, 3), Decimal());
  EXPECT_EQ(g.textMatrix(2, 4), "1435");
  // Columns 5, 6 and 7 are the stock cost, the posted cost and their difference: -200 - (-180) =
  // -20.
  EXPECT_EQ(g.value(2, 5), Decimal(-200));
  EXPECT_EQ(g.value(2, 6), Decimal(-180));
  EXPECT_EQ(g.value(2, 7), Decimal(-20));
  EXPECT_EQ(g.value(2, 3), Decimal(1));
  // The date is held as a number, year * 10000 + month * 100 + day: 20250301 for the fixed day's
  // month.
  EXPECT_EQ(g.value(2, 2).toInt64(), anio_ * 10000LL + mes_ * 100 + 1);

  hl::click(f, "CMD-CONTAB");
  // The cost lines now follow the stock: 1435 and 6135 go from 180 to 200, and 1437 and 6137
  // appear with 30. The customer and sale lines, 1305 and 4135, must keep their 500.
  EXPECT_EQ(lineas(),
            (std::vector<std::string>{"1305 500.00 0.00", "1435 0.00 200.00", "1436 0.00 50.00",
                                      "1437 0.00 30.00", "4135 0.00 500.00", "6135 200.00 0.00",
                                      "6136 50.00 0.00", "6137 30.00 0.00"}));
  // Rows 2 to 4 are the same invoice, so one posting ticks all three, including 1436, which had no
  // difference.
  for (int fila = 2; fila <= 4; ++fila) EXPECT_EQ(g.value(fila, 8), Decimal(1)) << fila;
  EXPECT_EQ(g.value(1, 8), Decimal()) << "not an invoice";
  EXPECT_EQ(g.value(5, 8), Decimal()) << "failed: no voucher";
  // FV 501 fails without stopping FV 500, and its failure is told in a single message.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("FV 501: La factura no tiene comprobante contable activo"),
            std::string::npos);

  // Pressed again: nothing left to post, so nothing is replaced.
  const long long antes = ultimaLinea();
  hl::click(f, "CMD-CONTAB");
  EXPECT_EQ(ultimaLinea(), antes);
  EXPECT_EQ(lineas().size(), 8u);
  // Listed again, the invoice's differences are gone.
  hl::pickDate(f, "DtFec1", Date{anio_, 1, 1}.text());
  // Picking a date lists again. Starting from January adds no voucher, so the rows keep their
  // positions.
  ASSERT_EQ(g.rows(), 6);
  for (int fila = 2; fila <= 4; ++fila) EXPECT_EQ(g.value(fila, 7), Decimal()) << fila;
  EXPECT_EQ(g.value(2, 8), Decimal()) << "a listing starts unticked";
}

// The voucher must stay exactly as it was and its row unticked, with the lock told as the reason.
TEST_F(FrmConciliaTest, ALockedMonthIsNotPostedAgain) {
  const char* meses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                         "jul", "ago", "sep", "oct", "nov", "dic"};
  // The lock table has a column per month, named by its abbreviation, so the column is chosen from
  // the fixed date: blq_mar for March.
  root().execute(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_") +
                     meses[mes_ - 1] + ") VALUES (1, ?, 1)",
                 {static_cast<long long>(anio_)});
  auto r = h.open("FRMCONCILIA", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  const auto antes = lineas();
  hl::click(*r.form, "CMD-CONTAB");
  EXPECT_EQ(lineas(), antes);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("bloqueado"), std::string::npos);
  EXPECT_EQ(r.form->grid("VSFlex").value(2, 8), Decimal());
}

// A sale of the point of sale posts under its own origin: its voucher is the
// one it is set against and the one posted again.
TEST_F(FrmConciliaTest, APointOfSaleSaleIsSetAgainstItsOwnVoucher) {
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%04d-%02d-02", anio_, mes_);
  const std::string f(fecha);
  // com_fac is 1 here as well, so FP is an invoice type and the button takes it.
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_fac) VALUES (1, 'FP', 'Punto de venta', 1, 0, 1)");
  root().execute("INSERT INTO movinv_cab_" + y_ +
                     " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) VALUES "
                     "(10, 1, 'FP', '12', ?, 222), (11, 1, 'FP', '13', ?, 222)",
                 {f, f});
  root().execute("INSERT INTO movinv_det_" + y_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                 "(10, 'P1', 1, -1, -100), (11, 'P1', 1, -1, -100)");
  // FP 12 posted its cost in full, FP 13 short.
  root().execute("INSERT INTO movctb_cab_" + y_ +
                     " (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec) "
                     "VALUES (10, 1, 'pos', 10, 'FP', '12', ?), (11, 1, 'pos', 11, 'FP', '13', ?)",
                 {f, f});
  // Both issues cost 100 in stock. FP 12 has 100 posted and FP 13 only 60, so just the second
  // should show a difference.
  root().execute("INSERT INTO movctb_det_" + y_ +
                 " (mov_id, lmov_cta, lmov_tiplin, lmov_debito, lmov_credito) VALUES "
                 "(10, '1435', 'IN', 0, 100), (10, '6135', 'CS', 100, 0), "
                 "(11, '1435', 'IN', 0, 60), (11, '6135', 'CS', 60, 0)");
  auto r = h.open("FRMCONCILIA", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  const auto& g = r.form->grid("VSFlex");
  // Finds a row by voucher number, since the new sales share the grid with the fixture's rows. Row
  // 0 is the heading, so 0 can stand for "not found".
  const auto fila = [&](const char* numero) {
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == "FP" && g.textMatrix(i, 1) == numero) return i;
    return 0;
  };
  ASSERT_NE(fila("12"), 0);
  ASSERT_NE(fila("13"), 0);
  EXPECT_EQ(g.value(fila("12"), 6), Decimal(-100));
  EXPECT_EQ(g.value(fila("12"), 7), Decimal()) << "its cost is posted";
  // -100 in stock less -60 posted leaves -40.
  EXPECT_EQ(g.value(fila("13"), 7), Decimal(-40));

  hl::click(*r.form, "CMD-CONTAB");
  EXPECT_EQ(g.value(fila("13"), 8), Decimal(1));
  // FV 501 still fails in this run, so messages are expected. "FP 1" matches both FP 12 and FP 13,
  // and neither may be named in one.
  for (const auto& m : h.messages) EXPECT_EQ(m.text.find("FP 1"), std::string::npos) << m.text;
  // The sum shows that the old line was replaced: a new line of 100 beside the old 60 would give
  // 160.
  data::Recordset rs(root(), "SELECT SUM(lmov_credito) AS c FROM movctb_det_" + y_ +
                                 " WHERE mov_id = 11 AND lmov_cta = '1435'");
  EXPECT_EQ(rs["c"].decimal(), Decimal(100));
}

}  // namespace
}  // namespace teskal::stock
