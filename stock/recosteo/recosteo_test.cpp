// The re-costing engine on the real tables: a table of movement cases, each
// run on its own data, then the run's own rules (snapshots, rerun, refusals).
#include "stock/recosteo/recosteo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/lease.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "tests/support/comprobantes_del_ano.h"
#include "tests/support/test_database.h"

namespace teskal::stock {
namespace {

// One line of stock movement. The sign of cantidad tells an issue (negative) from a receipt.
// Amounts are text, so they reach the decimal columns as written. Issues mostly carry a cost of
// "1", a value no average here gives, so a rewritten line stands out.
struct Mov {
  int cab;
  int mes;  // 0 this month, -1 the one before
  int dia;
  int bod;
  const char* cantidad;
  const char* costo;
  const char* producto = "P1";
};

// One connection, the fixed year and month, and the helpers that write and read movements in that
// year's tables. SetUp() makes the tables and masters once per test; a test that runs several
// cases calls limpiar() between them.
class RecosteoTest : public teskal::testing::DatabaseTest {
 protected:
  // The order matters: y_ must be set and the year's tables made before limpiar() names them. P2
  // is the product of fixed cost and warehouse 9 the consignment one; the cases rely on both.
  void SetUp() override {
    c.open(connectionText());
    y_ = std::to_string(anio_);
    c.execute("CALL sp_crear_tablas_anio(?)", {static_cast<long long>(anio_)});
    c.execute("DELETE FROM mae_productos");
    c.execute("DELETE FROM mae_bodegas");
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_si_costofijo) "
        "VALUES (1, 'P1', 'Tornillo', 'F1', 0), (1, 'P2', 'Servicio', 'F1', 1)");
    c.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna) VALUES "
        "(1, 1, 'Principal', 0), (1, 2, 'Sur', 0), (1, 9, 'Consignación', 1)");
    limpiar();
  }
  // Empties movements, snapshots and month locks but leaves the masters. Cases reuse the same cab
  // numbers, so a header left behind would survive mov()'s INSERT IGNORE and keep the earlier
  // case's date.
  void limpiar() {
    for (const std::string& t : {"movinv_cab_" + y_, "movinv_det_" + y_})
      c.execute("DELETE FROM " + t);
    c.execute("DELETE FROM inv_costo_saldo");
    c.execute("DELETE FROM movctb_bloqueo");
  }
  // The month is a plain sum with no carry into another year, so mes_ + mes must stay within 1 to
  // 12: fecha(-1, 2) is 2025-05-02. The day is not checked either.
  std::string fecha(int mes, int dia) const {
    char t[16];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio_, mes_ + mes, dia);
    return t;
  }
  // The line's id; a header per cab, made with its first line.
  long long mov(const Mov& m, const char* estado = "Activo") {
    // With IGNORE, a second line of the same cab joins the header already there, so its own month,
    // day and estado have no effect. Lines sharing a cab must therefore agree on them, as the two
    // lines of a transfer do.
    c.execute("INSERT IGNORE INTO movinv_cab_" + y_ +
                  " (cab_id, empresa, cab_tip, cab_fec, cab_hor, cab_estado) "
                  "VALUES (?, 1, 'XX', ?, '08:00:00', ?)",
              {m.cab, fecha(m.mes, m.dia), estado});
    // The total takes the sign of the quantity, as the run writes it: -5 at 80 is stored as
    // -400.00. The line's det_inv is not given and stays at the column's default.
    const double q = std::stod(m.cantidad);
    c.execute("INSERT INTO movinv_det_" + y_ +
                  " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) "
                  "VALUES (?, ?, ?, ?, ?, ROUND(? * ?, 2))",
              {m.cab, m.producto, m.bod, m.cantidad, m.costo, std::to_string(q), m.costo});
    // Read straight after the line's insert, before another statement on this connection can
    // replace it.
    return static_cast<long long>(c.lastIdentity());
  }
  // Gives both values as the columns' own text, so a comparison covers the decimals too:
  // "150.0000" for the cost, "-750.00" for the total. It looks only in the tables of anio_.
  std::pair<std::string, std::string> linea(long long id) {
    data::Recordset rs(
        c, "SELECT det_cosuni, det_total FROM movinv_det_" + y_ + " WHERE det_id = ?", {id});
    return {rs["det_cosuni"].str(), rs["det_total"].str()};
  }
  // Whole months, relative to mes_: rango(-1, 0) goes from 2025-05-01 to 2025-06-30. Family,
  // product and warehouses keep the defaults of Recosteo, so nothing is filtered out.
  Recosteo rango(int mesDesde, int mesHasta) const {
    Recosteo r;
    r.empresa = 1;
    r.desde = {anio_, mes_ + mesDesde, 1};
    r.hasta = {anio_, mes_ + mesHasta, forms::daysInMonth(anio_, mes_ + mesHasta)};
    return r;
  }

  // The tests read @costo in a second statement after the call that sets it; it is a session
  // variable, so both must go through this same connection.
  data::Connection c;
  // The month the cases happen in, with a month before it in the same year.
  const int anio_ = 2025;
  // June leaves room for the month before and for the snapshot of the month after in one year. It
  // cannot be changed alone: later tests write "/06/10" and the column blq_may by hand.
  const int mes_ = 6;
  std::string y_;
};

// Each case writes its movements, runs the engine over them and checks chosen lines, the number of
// notices and that a rerun rewrites nothing.
TEST_F(RecosteoTest, MovingAverageCases) {
  struct Esperado {
    int linea;  // index into the case's moves
    const char* costo;
    const char* total;
  };
  // The last three fields have defaults, so a case gives them only when it expects notices, starts
  // in an earlier month or locks one. As 0 means no lock, a case cannot lock mes_ itself.
  struct Caso {
    const char* nombre;
    std::vector<Mov> movs;
    std::vector<Esperado> esperados;
    size_t avisos = 0;
    int mesDesde = 0;
    int bloqueado = 0;  // a month to lock, relative; 0 none
  };
  // In the transfer case the receipt is written before its issue, so the run must order them
  // itself. Warehouse 1 issues 4 at 100; in warehouse 2 the average becomes (10·300 + 4·100) / 14
  // = 242.85714286, and the issue of 3 gets 242.8571 and -728.57. In the negative case 10 - 15
  // leaves -5, so the receipt at 130 sets the average instead of mixing with it.
  const Caso casos[] = {
      {"10 @ 100, 10 @ 200, an issue at 150; consignment and annulled left out",
       {{1, 0, 1, 1, "10", "100"},
        {2, 0, 2, 1, "10", "200"},
        {3, 0, 3, 9, "10", "1000"},
        {5, 0, 4, 1, "-5", "1"}},
       {{3, "150.0000", "-750.00"}}},
      {"an issue before any receipt keeps its cost, a receipt on negative stock sets it",
       {{1, 0, 1, 1, "-5", "80"}, {2, 0, 2, 1, "10", "100"}, {3, 0, 3, 1, "-2", "1"}},
       {{0, "80.0000", "-400.00"}, {2, "100.0000", "-200.00"}},
       1},
      {"negative stock: the next receipt's cost",
       {{1, 0, 1, 1, "10", "100"},
        {2, 0, 2, 1, "-15", "1"},
        {3, 0, 3, 1, "10", "130"},
        {4, 0, 4, 1, "-1", "1"}},
       {{1, "100.0000", "-1500.00"}, {3, "130.0000", "-130.00"}}},
      {"a transfer's receipt enters at its issue's cost; averages to 8 decimals",
       {{1, 0, 1, 1, "10", "100"},
        {2, 0, 1, 2, "10", "300"},
        {3, 0, 2, 2, "4", "999"},
        {3, 0, 2, 1, "-4", "1"},
        {4, 0, 3, 2, "-3", "1"}},
       {{3, "100.0000", "-400.00"}, {2, "100.0000", "400.00"}, {4, "242.8571", "-728.57"}}},
      {"the issues of a locked month keep their cost",
       {{1, -1, 1, 1, "10", "100"}, {2, -1, 2, 1, "-1", "7"}, {3, 0, 1, 1, "-1", "7"}},
       {{1, "7.0000", "-7.00"}, {2, "100.0000", "-100.00"}},
       0,
       -1,
       -1},
      {"a product of fixed cost is left alone",
       {{1, 0, 1, 1, "10", "100", "P2"}, {2, 0, 2, 1, "-1", "7", "P2"}},
       {{1, "7.0000", "-7.00"}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    limpiar();
    std::vector<long long> ids;
    // An annulled receipt of 50 at 5000 goes into each case. Were it counted, the first case would
    // average 253000 / 70 = 3614.29 instead of 150, so a slip in the state filter cannot pass
    // unseen.
    c.execute("INSERT INTO movinv_cab_" + y_ +
                  " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES (99, 1, 'XX', ?, "
                  "'Anulado')",
              {fecha(0, 1)});
    c.execute("INSERT INTO movinv_det_" + y_ +
              " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
              "(99, 'P1', 1, 50, 5000, 250000)");
    // The ids are kept in the order of movs, which is what lets Esperado::linea index them.
    for (const Mov& m : caso.movs) ids.push_back(mov(m));
    if (caso.bloqueado != 0) {
      // The lock table has a column per month, and a column name cannot be a bound parameter, so
      // it is built from this list: June with -1 gives meses[4], blq_may.
      const char* meses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                             "jul", "ago", "sep", "oct", "nov", "dic"};
      c.execute(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_") +
                    meses[mes_ + caso.bloqueado - 1] + ") VALUES (1, ?, 1)",
                {static_cast<long long>(anio_)});
    }
    // The locked case starts at -1 so that the locked month lies inside the range. Its issue keeps
    // 7.0000, yet May's receipt still feeds the average of 100 that June's issue takes.
    const ResultadoRecosteo r = recostear(c, rango(caso.mesDesde, 0));
    for (const auto& e : caso.esperados) {
      const auto [costo, total] = linea(ids[e.linea]);
      EXPECT_EQ(costo, e.costo) << "line " << e.linea;
      EXPECT_EQ(total, e.total) << "line " << e.linea;
    }
    // Only the issue before any receipt expects a notice; the locked month and the fixed cost are
    // passed over without one.
    EXPECT_EQ(r.avisos.size(), caso.avisos);
    // A rerun changes nothing.
    EXPECT_EQ(recostear(c, rango(caso.mesDesde, 0)).lineas, 0);
  }
}

// The numbers tell the two starting points apart. From the snapshot the average is (10·50 +
// 10·150) / 20 = 100; from last month's receipt at 999 it would be 574.50.
TEST_F(RecosteoTest, StartsFromTheLastSnapshotAndWritesTheRangesMonthEnds) {
  // Last month's movement would give 999; its snapshot says 10 at 50.
  const long long viejo = mov({1, -1, 2, 1, "10", "999"});
  // The period is year and month as one number: 2025·100 + 6 - 1 = 202505, the month just before
  // the range.
  c.execute(
      "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) "
      "VALUES (1, 'P1', 1, ?, 10, 50)",
      {static_cast<long long>(anio_ * 100 + mes_ - 1)});
  // A snapshot of 202507, after the range, would rest on costs the run has just changed; the last
  // check expects it gone.
  c.execute(
      "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) "
      "VALUES (1, 'P1', 1, ?, 1, 1)",
      {static_cast<long long>(anio_ * 100 + mes_ + 1)});
  mov({2, 0, 1, 1, "10", "150"});
  const long long salida = mov({3, 0, 2, 1, "-4", "1"});
  recostear(c, rango(0, 0));
  EXPECT_EQ(linea(salida).first, "100.0000");
  EXPECT_EQ(linea(viejo).first, "999.0000") << "before the range: read only";
  // Ordered by period because the rows are compared by position below.
  data::Recordset rs(c, "SELECT periodo, cantidad, costo FROM inv_costo_saldo ORDER BY periodo");
  std::vector<std::string> filas;
  for (; !rs.eof(); rs.moveNext())
    filas.push_back(rs["periodo"].str() + " " + rs["cantidad"].str() + " " + rs["costo"].str());
  const std::string p = std::to_string(anio_ * 100 + mes_);
  const std::string antes = std::to_string(anio_ * 100 + mes_ - 1);
  // June closes at 10 + 10 - 4 = 16 units at 100. May's row must come back as it was written, and
  // the text shows the scales: 4 decimals for the quantity, 8 for the cost.
  EXPECT_EQ(filas,
            (std::vector<std::string>{antes + " 10.0000 50.00000000", p + " 16.0000 100.00000000"}))
      << "the later snapshot dropped";
}

// The cost in force a save gives a line that takes stock out is the
// average the re-costing would give it: each case on its own data, asked at
// the month's end, in warehouse 1 unless the case says.
TEST_F(RecosteoTest, TheCostInForceIsTheAverageTheRecostingGivesAnIssue) {
  // Costs here have 8 decimals, unlike the 4 of a stored line, since what is checked is the
  // average itself.
  struct Caso {
    const char* nombre;
    std::vector<Mov> movs;
    const char* costo;  // nullptr: none in force
    const char* producto = "P1";
    int bodega = 1;
    bool foto = false;  // last month's snapshot: 10 at 50
  };
  // Worked figures: after 10 at 100 and an issue of 4, the 6 left with 6 more at 200 give 1800 /
  // 12 = 150, so the issue's stored cost of 1 plays no part. For the decimals, (3·100 + 4·300) / 7
  // = 214.285714..., kept as 214.28571429.
  const Caso casos[] = {
      {"10 @ 100, 10 @ 200; consignment and annulled left out",
       {{1, 0, 1, 1, "10", "100"}, {2, 0, 2, 1, "10", "200"}, {3, 0, 3, 9, "10", "1000"}},
       "150.00000000"},
      {"an issue leaves the average as it was",
       {{1, 0, 1, 1, "10", "100"}, {2, 0, 2, 1, "-4", "1"}, {3, 0, 3, 1, "6", "200"}},
       "150.00000000"},
      {"a receipt on negative stock sets it",
       {{1, 0, 1, 1, "10", "100"}, {2, 0, 2, 1, "-15", "1"}, {3, 0, 3, 1, "10", "130"}},
       "130.00000000"},
      {"to 8 decimals", {{1, 0, 1, 1, "3", "100"}, {2, 0, 2, 1, "4", "300"}}, "214.28571429"},
      {"from last month's snapshot, not its movements",
       {{1, -1, 2, 1, "10", "999"}, {2, 0, 1, 1, "10", "150"}},
       "100.00000000",
       "P1",
       1,
       true},
      {"no receipt yet", {{1, 0, 1, 1, "-2", "80"}}, nullptr},
      {"a consignment warehouse", {{1, 0, 1, 9, "10", "100"}}, nullptr, "P1", 9},
      {"a fixed cost", {{1, 0, 1, 1, "10", "100", "P2"}}, "77.00000000", "P2"},
  };
  // 77 differs from the 100 of P2's receipt, so the result shows which of the two is used. Once is
  // enough for the whole loop, as limpiar() does not touch the products.
  c.execute("UPDATE mae_productos SET art_val_costofijo = 77 WHERE art_codigo = 'P2'");
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    limpiar();
    c.execute("INSERT INTO movinv_cab_" + y_ +
                  " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES (99, 1, 'XX', ?, "
                  "'Anulado')",
              {fecha(0, 1)});
    c.execute("INSERT INTO movinv_det_" + y_ +
              " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
              "(99, 'P1', 1, 50, 5000, 250000)");
    for (const Mov& m : caso.movs) mov(m);
    if (caso.foto)
      c.execute(
          "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) "
          "VALUES (1, 'P1', 1, ?, 10, 50)",
          {static_cast<long long>(anio_ * 100 + mes_ - 1)});
    // Day 28 is later than every movement of the cases, so the whole of each history counts.
    c.execute("CALL sp_costo_vigente(1, ?, ?, ?, @costo)",
              {caso.producto, caso.bodega, fecha(0, 28)});
    data::Recordset rs(c, "SELECT @costo AS costo");
    // No cost in force comes back as null, not as zero; a caller must tell the two apart.
    if (caso.costo == nullptr)
      EXPECT_TRUE(rs["costo"].isNull()) << rs["costo"].str();
    else
      EXPECT_EQ(rs["costo"].str(), caso.costo);
  }
  data::Recordset rs(c, "SELECT COUNT(*) FROM tmp_costo_vigente");
  EXPECT_EQ(rs[0].int64(), 0) << "the walk leaves no rows";
  rs.close();

  // An order's lines move no stock: they are no receipt, here or for the
  // re-costing.
  limpiar();
  // The type PD is marked as an order by com_pedc, and that mark is what takes its lines out of
  // stock.
  c.execute(
      "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
      "(1, 'PD', 'PEDIDO', 1)");
  mov({1, 0, 1, 1, "10", "100"});
  mov({2, 0, 2, 1, "10", "300"});
  const long long salida = mov({3, 0, 3, 1, "-1", "1"});
  // mov() writes the type 'XX', so the second header is turned into an order afterwards. Counted
  // as a receipt, its 10 at 300 would bring the average to 200 instead of 100.
  c.execute("UPDATE movinv_cab_" + y_ + " SET cab_tip = 'PD' WHERE cab_id = 2");
  c.execute("CALL sp_costo_vigente(1, 'P1', 1, ?, @costo)", {fecha(0, 28)});
  data::Recordset pedido(c, "SELECT @costo AS costo");
  EXPECT_EQ(pedido["costo"].str(), "100.00000000");
  pedido.close();
  recostear(c, rango(0, 0));
  EXPECT_EQ(linea(salida).first, "100.0000");
}

// A capture is costed whole: each line that takes stock out gets the cost in
// force of its own product and warehouse, as that product alone would get it
// (walks from a snapshot, across the year before, none, fixed or on
// consignment side by side); returns and lines that move no stock keep theirs.
TEST_F(RecosteoTest, ACaptureIsCostedWholeAsEachProductAlone) {
  const std::string antes = std::to_string(anio_ - 1);
  // P7 has its first receipt in the year before, so that year's tables must exist before the test
  // writes to them.
  c.execute("CALL sp_crear_tablas_anio(?)", {static_cast<long long>(anio_ - 1)});
  c.execute("UPDATE mae_productos SET art_val_costofijo = 77 WHERE art_codigo = 'P2'");
  // Each product takes its own path. P1 reaches 150 in both warehouses, in the second through an
  // issue; P3 goes negative and is set to 130; P5 has no receipt; P6 is on consignment. P3 to P7
  // have no row in mae_productos, and their costs are still expected as listed.
  for (const Mov& m : std::vector<Mov>{{1, 0, 1, 1, "10", "100"},
                                       {2, 0, 2, 1, "10", "200"},
                                       {1, 0, 1, 2, "10", "100"},
                                       {2, 0, 2, 2, "-4", "1"},
                                       {3, 0, 3, 2, "6", "200"},
                                       {1, 0, 1, 1, "10", "100", "P3"},
                                       {2, 0, 2, 1, "-15", "1", "P3"},
                                       {3, 0, 3, 1, "10", "130", "P3"},
                                       {4, -1, 2, 1, "10", "999", "P4"},
                                       {2, 0, 2, 1, "10", "150", "P4"},
                                       {1, 0, 1, 1, "-2", "80", "P5"},
                                       {1, 0, 1, 9, "10", "100", "P6"},
                                       {1, 0, 1, 1, "10", "100", "P2"},
                                       {2, 0, 2, 1, "10", "60", "P7"}})
    mov(m);
  // Stands in place of P4's receipt at 999 in May: (10·50 + 10·150) / 20 = 100.
  c.execute(
      "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) "
      "VALUES (1, 'P4', 1, ?, 10, 50)",
      {static_cast<long long>(anio_ * 100 + mes_ - 1)});
  // Id 1 is also used in this year's table; the two do not clash because each year has its own.
  c.execute("INSERT INTO movinv_cab_" + antes +
                " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES (1, 1, 'XX', ?, "
                "'Activo')",
            {std::to_string(anio_ - 1) + "-11-30"});
  // With no snapshot for P7, the walk has to cross the year: (10·40 + 10·60) / 20 = 50. Starting
  // in January would give 60.
  c.execute("INSERT INTO movinv_det_" + antes +
            " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
            "(1, 'P7', 1, 10, 40, 400)");
  // The capture's header carries the company and the date its lines are costed at, later than the
  // movements above.
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, "
      "tmp_fecha) VALUES (7001, 1, 'sal', 'prueba', 'TA', ?)",
      {fecha(0, 28)});
  // Quantities in a capture are positive when stock goes out, the reverse of the movement tables,
  // so a return is the line with a negative quantity.
  struct Linea {
    const char* producto;
    int bodega;
    const char* cantidad;
    const char* total;  // its sign is kept
    int inv;
    const char* cosuni;  // after the costing
    const char* totalCosteado;
  };
  // Lines go in with a unit cost of 1, so "1.0000" here means the cost was left as it was. The
  // second line has quantity 3 and total -3: its cost becomes 150 and its total -450.00, not
  // 450.00.
  const Linea lineas[] = {
      {"P1", 1, "2", "2", 1, "150.0000", "300.00"},
      {"P1", 1, "3", "-3", 1, "150.0000", "-450.00"},
      {"P1", 2, "2", "2", 1, "150.0000", "300.00"},
      {"P3", 1, "2", "2", 1, "130.0000", "260.00"},
      {"P4", 1, "2", "2", 1, "100.0000", "200.00"},
      {"P5", 1, "2", "2", 1, "1.0000", "2.00"},
      {"P6", 9, "2", "2", 1, "1.0000", "2.00"},
      {"P2", 1, "2", "2", 1, "77.0000", "154.00"},
      {"P7", 1, "2", "2", 1, "50.0000", "100.00"},
      {"P3", 1, "-1", "-1", 1, "1.0000", "-1.00"},  // a return keeps its cost
      {"P1", 1, "2", "2", 0, "1.0000", "2.00"},     // no stock moved
  };
  for (const Linea& l : lineas)
    c.execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, "
        "tmp_total, tmp_inv) VALUES (7001, ?, ?, ?, 1, ?, ?)",
        {l.producto, l.bodega, l.cantidad, l.total, l.inv});
  c.execute("CALL sp_costear_captura(7001)");
  // Read in the order the lines were inserted, which is the order of lineas, since the two lists
  // are compared by position.
  data::Recordset rs(c,
                     "SELECT tmp_cod, tmp_bod, tmp_cosuni, tmp_total FROM tmp_detalle_inv WHERE "
                     "tmp_id = 7001 ORDER BY tmp_id_det");
  std::vector<std::string> costeadas, esperadas;
  for (; !rs.eof(); rs.moveNext())
    costeadas.push_back(rs[0].str() + " " + rs[1].str() + " " + rs[2].str() + " " + rs[3].str());
  rs.close();
  for (const Linea& l : lineas)
    esperadas.push_back(std::string(l.producto) + " " + std::to_string(l.bodega) + " " + l.cosuni +
                        " " + l.totalCosteado);
  EXPECT_EQ(costeadas, esperadas);
  // The same costs as each product's walk alone.
  for (const Linea& l : lineas) {
    // Left out are the lines whose cost was kept. The single walk knows nothing of the line: for
    // P1 it would give 150 even for the one that moves no stock.
    if (l.inv == 0 || l.cantidad[0] == '-' || std::string(l.cosuni) == "1.0000") continue;
    c.execute("CALL sp_costo_vigente(1, ?, ?, ?, @costo)", {l.producto, l.bodega, fecha(0, 28)});
    // The walk gives 8 decimals and the captured line holds 4, so it is rounded before comparing.
    data::Recordset solo(c, "SELECT ROUND(@costo, 4) AS costo");
    EXPECT_EQ(solo["costo"].str(), l.cosuni) << l.producto << " " << l.bodega;
  }
  data::Recordset restos(c, "SELECT COUNT(*) FROM tmp_costo_vigente");
  EXPECT_EQ(restos[0].int64(), 0) << "the walk leaves no rows";
  restos.close();
  // limpiar() empties only the tables of anio_, so the capture and the previous year's rows are
  // removed by hand.
  c.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = 7001");
  c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = 7001");
  c.execute("DELETE FROM movinv_det_" + antes);
  c.execute("DELETE FROM movinv_cab_" + antes);
}

TEST_F(RecosteoTest, ABackwardRangeChangesNothingAndASecondRunOfTheCompanyIsRefused) {
  // A snapshot inside the month of the range: a run that went ahead would rewrite it or drop it,
  // and the count below would not tell a rewrite, but the issue's cost would.
  c.execute(
      "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) "
      "VALUES (1, 'P1', 1, ?, 10, 50)",
      {static_cast<long long>(anio_ * 100 + mes_)});
  mov({1, 0, 1, 1, "10", "100"});
  const long long salida = mov({2, 0, 2, 1, "-4", "1"});
  Recosteo r = rango(0, 0);
  // Both ends stay in June, from the 30th to the 1st, so comparing months alone would not show
  // that the range is backward.
  std::swap(r.desde, r.hasta);
  EXPECT_EQ(recostear(c, r).lineas, 0);
  EXPECT_EQ(recontabilizar(c, r).avisos.size(), 0u);
  EXPECT_EQ(linea(salida).first, "1.0000");
  {
    data::Recordset kept(c, "SELECT COUNT(*) FROM inv_costo_saldo");
    EXPECT_EQ(kept[0].int64(), 1) << "the kept month total stays";
  }
  data::Connection otra;
  otra.open(connectionText());
  {
    // The name must be the one recostear() takes for company 1. It is held through the other
    // connection, as a second run would hold it, and only within this block, so that the run after
    // it can go on.
    common::Lease enCurso("recosteo|1");
    // Asserted, not just expected: without the lease in hand the refusal below would prove
    // nothing.
    ASSERT_TRUE(enCurso.take(otra));
    try {
      recostear(c, rango(0, 0));
      ADD_FAILURE() << "a second run went on";
    } catch (const RecosteoError& e) {
      EXPECT_STREQ(e.what(), "Otro proceso de recosteo de esta empresa está en ejecución");
    }
  }
  EXPECT_NO_THROW(recostear(c, rango(0, 0)));
}

// The new costs are written by the kernel's operation, which takes a batch
// whole or not at all: a line of a locked month, or of another company's
// document, refuses it with nothing changed.
TEST_F(RecosteoTest, TheKernelsCostsOperationRefusesALockedMonthOrAnotherCompanysLine) {
  const long long abierta = mov({1, 0, 5, 1, "-2", "10"});
  const long long cerrada = mov({2, -1, 5, 1, "-2", "10"});
  // mov() writes only for company 1, so the document of company 2 is inserted by hand.
  c.execute("INSERT INTO movinv_cab_" + y_ +
                " (cab_id, empresa, cab_tip, cab_fec, cab_hor, cab_estado) "
                "VALUES (3, 2, 'XX', ?, '08:00:00', 'Activo')",
            {fecha(0, 5)});
  c.execute("INSERT INTO movinv_det_" + y_ +
            " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) "
            "VALUES (3, 'P1', 1, -2, 10, -20)");
  const long long ajena = static_cast<long long>(c.lastIdentity());
  // blq_may is the month of cerrada, which is dated one month before mes_.
  c.execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_may) VALUES (1, ?, 1)",
            {static_cast<long long>(anio_)});
  // The line that can be written comes first, so a batch applied line by line would already have
  // changed it when the second is refused. The total is -2 · 7.5 = -15.
  const auto lineas = [](long long a, long long b) {
    return "[{\"det\":" + std::to_string(a) + ",\"cosuni\":7.5,\"total\":-15}," +
           "{\"det\":" + std::to_string(b) + ",\"cosuni\":7.5,\"total\":-15}]";
  };
  const struct {
    long long otra;
    const char* mensaje;
  } casos[] = {{cerrada, "Una línea del recosteo es de un mes bloqueado"},
               {ajena, "Una línea del recosteo ya no existe"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.mensaje);
    try {
      data::Recordset rs(c, "CALL sp_kernel_recostear(1, ?, ?)",
                         {static_cast<long long>(anio_), lineas(abierta, k.otra)});
      ADD_FAILURE() << "the batch was written";
    } catch (const data::DbError& e) {
      EXPECT_EQ(e.description(), k.mensaje);
    }
    EXPECT_EQ(linea(abierta), (std::pair<std::string, std::string>{"10.0000", "-20.00"}));
  }
  {
    // The same line twice in one batch is accepted and counts as one row.
    data::Recordset rs(c, "CALL sp_kernel_recostear(1, ?, ?)",
                       {static_cast<long long>(anio_), lineas(abierta, abierta)});
    EXPECT_EQ(rs["filas"].int64(), 1);
  }
  EXPECT_EQ(linea(abierta), (std::pair<std::string, std::string>{"7.5000", "-15.00"}));
  EXPECT_EQ(linea(cerrada), (std::pair<std::string, std::string>{"10.0000", "-20.00"}));
  EXPECT_EQ(linea(ajena), (std::pair<std::string, std::string>{"10.0000", "-20.00"}));
}

// The invoice's cost posted again: its inventory and cost lines found by their
// kind, so a line of another kind on one of those accounts stays, and an
// account that is one family's inventory and another's cost is compared per
// kind. The second run finds nothing to change.
TEST_F(RecosteoTest, PostingAnInvoiceCostAgainReplacesOnlyItsInventoryAndCostLines) {
  // limpiar() does not cover the voucher tables, and the ids here are fixed, so they are emptied
  // first.
  for (const std::string& t : {"movctb_cab_" + y_, "movctb_det_" + y_})
    c.execute("DELETE FROM " + t);
  c.execute("DELETE FROM mae_prod_fam");
  // Account 1435 is the inventory of F7 and the cost of F8, so amounts summed by account alone
  // would mix the two families.
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv, puc_cos) VALUES "
      "(1, 'F7', 'Siete', '1435', '6135'), (1, 'F8', 'Ocho', '1436', '1435')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) VALUES "
      "(1, 'P7', 'Siete', 'F7'), (1, 'P8', 'Ocho', 'F8')");
  c.execute("INSERT INTO movinv_cab_" + y_ +
                " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_nit) "
                "VALUES (40, 1, 'FV', '900', ?, 'Activo', 800100200)",
            {fecha(0, 10)});
  c.execute("INSERT INTO movinv_det_" + y_ +
            " (cab_id, det_cod, det_bod, det_inv, det_cantidad, det_total) VALUES "
            "(40, 'P7', 1, 1, -2, -200), (40, 'P8', 1, 1, -1, -50)");
  // The voucher is tied to the invoice by mov_origen 'ven' and mov_origen_id 40, the cab_id of the
  // stock document.
  c.execute("INSERT INTO movctb_cab_" + y_ +
                " (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, "
                "mov_estado) VALUES (4, 1, 'ven', 40, 'FV', '900', ?, 'Activo')",
            {fecha(0, 10)});
  // The cost of F7 posted short; a discount debited on 1435, F8's cost account.
  c.execute("INSERT INTO movctb_det_" + y_ +
            " (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito) VALUES "
            "(4, 'CxC', '1305', 507, 0), (4, 'ST', '4135', 0, 500), (4, 'DS', '1435', 7, 0), "
            "(4, 'IN', '1435', 0, 180), (4, 'CS', '6135', 180, 0), "
            "(4, 'IN', '1436', 0, 50), (4, 'CS', '1435', 50, 0)");
  // Sorted by kind and account, so the comparison does not depend on the order in which the lines
  // were written again.
  auto lineas = [&] {
    data::Recordset rs(
        c, "SELECT lmov_tiplin, lmov_cta, lmov_debito, lmov_credito FROM movctb_det_" + y_ +
               " WHERE mov_id = 4 ORDER BY lmov_tiplin, lmov_cta");
    std::vector<std::string> r;
    for (; !rs.eof(); rs.moveNext())
      r.push_back(rs["lmov_tiplin"].str() + " " + rs["lmov_cta"].str() + " " +
                  rs["lmov_debito"].str() + " " + rs["lmov_credito"].str());
    return r;
  };
  // The state is 1 both when the voucher changes and when it does not; only the message tells them
  // apart.
  auto recostearFactura = [&] {
    data::Recordset rs(c, "CALL sp_kernel_recostear_venta(1, 'FV', '900', ?, 'ana')",
                       {std::to_string(anio_) + "/06/10"});
    return rs["estado"].str() + " " + rs["mensaje"].str();
  };
  // F7's stock lines total 200 against 180 posted, so its IN and CS lines go to 200. F8 already
  // matches at 50, and the discount of 7 on 1435 must not be taken for part of either.
  EXPECT_EQ(recostearFactura(), "1 Factura recontabilizada");
  const std::vector<std::string> esperadas{
      "CS 1435 50.00 0.00",  "CS 6135 200.00 0.00", "CxC 1305 507.00 0.00", "DS 1435 7.00 0.00",
      "IN 1435 0.00 200.00", "IN 1436 0.00 50.00",  "ST 4135 0.00 500.00"};
  EXPECT_EQ(lineas(), esperadas);
  EXPECT_EQ(recostearFactura(), "1 Sin diferencias");
  EXPECT_EQ(lineas(), esperadas);
}

// The routine writes the voucher's lines on the server: a balanced voucher
// stays balanced with its cost posted again, and is still found by the
// invoice's origin and id.
TEST_F(RecosteoTest, AnInvoicesVoucherPostedAgainBalancesAndKeepsItsOrigin) {
  for (const std::string& t : {"movctb_cab_" + y_, "movctb_det_" + y_})
    c.execute("DELETE FROM " + t);
  c.execute("DELETE FROM mae_prod_fam");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv, puc_cos) VALUES "
      "(1, 'F7', 'Siete', '1435', '6135')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) VALUES "
      "(1, 'P7', 'Siete', 'F7')");
  c.execute("INSERT INTO movinv_cab_" + y_ +
                " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_nit) "
                "VALUES (41, 1, 'FV', '901', ?, 'Activo', 800100200)",
            {fecha(0, 10)});
  c.execute("INSERT INTO movinv_det_" + y_ +
            " (cab_id, det_cod, det_bod, det_inv, det_cantidad, det_total) VALUES "
            "(41, 'P7', 1, 1, -2, -200)");
  c.execute("INSERT INTO movctb_cab_" + y_ +
                " (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, "
                "mov_estado) VALUES (5, 1, 'ven', 41, 'FV', '901', ?, 'Activo')",
            {fecha(0, 10)});
  // Debits and credits are both 680 here. Raising the cost from 180 to 200 must move both sides,
  // to 700 each.
  c.execute("INSERT INTO movctb_det_" + y_ +
            " (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito) VALUES "
            "(5, 'CxC', '1305', 500, 0), (5, 'ST', '4135', 0, 500), "
            "(5, 'IN', '1435', 0, 180), (5, 'CS', '6135', 180, 0)");
  data::Recordset rs(c, "CALL sp_kernel_recostear_venta(1, 'FV', '901', ?, 'ana')",
                     {std::to_string(anio_) + "/06/10"});
  EXPECT_EQ(rs["mensaje"].str(), "Factura recontabilizada");
  rs.close();
  EXPECT_EQ(teskal::testing::comprobantesDelAno(c, anio_, 1),
            std::vector<std::string>{"FV 901|ven|41|Activo|1"});
  data::Recordset suma(c, "SELECT SUM(lmov_debito) AS d FROM movctb_det_" + y_ +
                              " WHERE mov_id = 5 AND lmov_tiplin = 'CS'");
  EXPECT_EQ(suma["d"].str(), "200.00");
}

// A product posts on the accounts of the first of its subgroup, group and
// family marked to carry them: its cost is posted again on those, so an
// invoice posted right is left as it is and one posted on the family's is
// moved to them.
TEST_F(RecosteoTest, AnInvoicesCostGoesOnTheAccountsOfTheFirstMarkedClass) {
  for (const std::string& t : {"movctb_cab_" + y_, "movctb_det_" + y_})
    c.execute("DELETE FROM " + t);
  // The subgroups are emptied as well, because a marked one would come before the group under
  // test.
  for (const char* t : {"mae_prod_fam", "mae_prod_gru", "mae_prod_sub"})
    c.execute(std::string("DELETE FROM ") + t);
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv, puc_cos) VALUES "
      "(1, 'F7', 'Siete', '1435', '6135')");
  // contab is the mark that makes the group carry the accounts. The family has accounts of its
  // own, so a wrong choice shows as 1435 and 6135.
  c.execute(
      "INSERT INTO mae_prod_gru (empresa, cod, nombre, contab, puc_inv, puc_cos) VALUES "
      "(1, 'G7', 'Con cuentas', 1, '1436', '6136')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru) VALUES "
      "(1, 'P7', 'Siete', 'F7', 'G7')");
  c.execute("INSERT INTO movinv_cab_" + y_ +
                " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_nit) "
                "VALUES (42, 1, 'FV', '902', ?, 'Activo', 800100200)",
            {fecha(0, 10)});
  c.execute("INSERT INTO movinv_det_" + y_ +
            " (cab_id, det_cod, det_bod, det_inv, det_cantidad, det_total) VALUES "
            "(42, 'P7', 1, 1, -2, -200)");
  c.execute("INSERT INTO movctb_cab_" + y_ +
                " (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, "
                "mov_estado) VALUES (6, 1, 'ven', 42, 'FV', '902', ?, 'Activo')",
            {fecha(0, 10)});
  c.execute("INSERT INTO movctb_det_" + y_ +
            " (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito) VALUES "
            "(6, 'CxC', '1305', 500, 0), (6, 'ST', '4135', 0, 500), "
            "(6, 'IN', '1436', 0, 200), (6, 'CS', '6136', 200, 0)");
  // Within this test the name hides the engine's recostear(); calls below go to the invoice
  // routine.
  auto recostear = [&] {
    data::Recordset rs(c, "CALL sp_kernel_recostear_venta(1, 'FV', '902', ?, 'ana')",
                       {std::to_string(anio_) + "/06/10"});
    return rs["mensaje"].str();
  };
  // Joins kind and account into one string in a fixed order, leaving out the customer and sales
  // lines, which this test does not follow.
  auto costo = [&] {
    data::Recordset rs(c,
                       "SELECT GROUP_CONCAT(lmov_tiplin, ' ', lmov_cta ORDER BY lmov_tiplin) "
                       "AS l FROM movctb_det_" +
                           y_ + " WHERE mov_id = 6 AND lmov_tiplin IN ('IN', 'CS')");
    return rs["l"].str();
  };
  EXPECT_EQ(recostear(), "Sin diferencias");
  EXPECT_EQ(costo(), "CS 6136,IN 1436");
  // Only the accounts change and the amounts stay at 200, so the next call has to notice a
  // difference of account, not of value.
  c.execute("UPDATE movctb_det_" + y_ +
            " SET lmov_cta = IF(lmov_tiplin = 'IN', '1435', '6135') WHERE mov_id = 6 AND "
            "lmov_tiplin IN ('IN', 'CS')");
  EXPECT_EQ(recostear(), "Factura recontabilizada");
  EXPECT_EQ(costo(), "CS 6136,IN 1436");
}

}  // namespace
}  // namespace teskal::stock
