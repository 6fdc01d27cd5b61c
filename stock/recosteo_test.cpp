// The re-costing engine on the real tables: a table of movement cases, each
// run on its own data, then the run's own rules (snapshots, rerun, refusals).
#include "stock/recosteo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

namespace teskal::stock {
namespace {

// One stock line of a case. Lines sharing a cab form one document, and the sign of cantidad gives
// the direction: positive is a receipt, negative an issue. An issue's costo is only what the line
// holds before the run, so values such as 1 or 7 tell a rewritten line from an untouched one.
struct Mov {
  int cab;
  int mes;  // 0 this month, -1 the one before
  int dia;
  int bod;
  const char* cantidad;
  const char* costo;
  const char* producto = "P1";
};

// Each test starts from the same two products and three warehouses with no movements, snapshots or
// locks, so the expected costs follow from the moves the test adds. Months are offsets from the
// current one, because the movement tables are per year and carry y_ in their names.
class RecosteoTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    c.open(connectionText());
    const forms::Date hoy = forms::Date::today();
    anio_ = hoy.year;
    mes_ = hoy.month;
    // fecha, rango and the snapshot periods add the offset straight to the month number, so in
    // January an offset of -1 would give month 0.
    if (mes_ == 1) GTEST_SKIP() << "needs a month before this one in the same year";
    y_ = std::to_string(anio_);
    c.execute("CALL sp_crear_tablas_anio(?)", {static_cast<long long>(anio_)});
    c.execute("DELETE FROM mae_productos");
    c.execute("DELETE FROM mae_bodegas");
    // P1 is averaged; P2 carries art_si_costofijo, which makes the run leave its issue at 7 in the
    // last case.
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_si_costofijo) "
        "VALUES (1, 'P1', 'Tornillo', 'F1', 0), (1, 'P2', 'Servicio', 'F1', 1)");
    c.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna) VALUES "
        "(1, 1, 'Principal', 0), (1, 2, 'Sur', 0), (1, 9, 'Consignación', 1)");
    limpiar();
  }
  void limpiar() {
    for (const std::string& t : {"movinv_cab_" + y_, "movinv_det_" + y_})
      c.execute("DELETE FROM " + t);
    c.execute("DELETE FROM inv_costo_saldo");
    c.execute("DELETE FROM movctb_bloqueo");
  }
  std::string fecha(int mes, int dia) const {
    char t[16];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio_, mes_ + mes, dia);
    return t;
  }
  // The line's id; a header per cab, made with its first line.
  long long mov(const Mov& m, const char* estado = "Activo") {
    // IGNORE lets later lines of a cab reuse its header, so the date and estado given with the
    // first line hold for the whole document.
    c.execute("INSERT IGNORE INTO movinv_cab_" + y_ +
                  " (cab_id, empresa, cab_tip, cab_fec, cab_hor, cab_estado) "
                  "VALUES (?, 1, 'XX', ?, '08:00:00', ?)",
              {m.cab, fecha(m.mes, m.dia), estado});
    const double q = std::stod(m.cantidad);
    // The total is stored as quantity times cost to two decimals, so a line the run must not touch
    // already agrees with itself: -5 at 80 gives the -400.00 that the second case expects back.
    c.execute("INSERT INTO movinv_det_" + y_ +
                  " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) "
                  "VALUES (?, ?, ?, ?, ?, ROUND(? * ?, 2))",
              {m.cab, m.producto, m.bod, m.cantidad, m.costo, std::to_string(q), m.costo});
    return static_cast<long long>(c.lastIdentity());
  }
  // Returned as text, so the comparisons check the column's scale too: four decimals for the cost,
  // two for the total.
  std::pair<std::string, std::string> linea(long long id) {
    data::Recordset rs(
        c, "SELECT det_cosuni, det_total FROM movinv_det_" + y_ + " WHERE det_id = ?", {id});
    return {rs["det_cosuni"].str(), rs["det_total"].str()};
  }
  // Covers whole months, from the first day of one to the last day of the other, for company 1.
  Recosteo rango(int mesDesde, int mesHasta) const {
    Recosteo r;
    r.empresa = 1;
    r.desde = {anio_, mes_ + mesDesde, 1};
    r.hasta = {anio_, mes_ + mesHasta, forms::daysInMonth(anio_, mes_ + mesHasta)};
    return r;
  }

  data::Connection c;
  int anio_ = 0;
  int mes_ = 0;
  std::string y_;
};

TEST_F(RecosteoTest, MovingAverageCases) {
  struct Esperado {
    int linea;  // index into the case's moves
    const char* costo;
    const char* total;
  };
  // The last fields are positional with defaults, so a case that sets bloqueado must also write
  // avisos and mesDesde, as the locked month does with 0, -1, -1.
  struct Caso {
    const char* nombre;
    std::vector<Mov> movs;
    std::vector<Esperado> esperados;
    size_t avisos = 0;
    int mesDesde = 0;
    int bloqueado = 0;  // a month to lock, relative; 0 none
  };
  // First case: (10 x 100 + 10 x 200) / 20 = 150, so -5 totals -750. With stock at -5, a receipt
  // of 10 at 130 sets the cost to 130, where plain averaging would give (-500 + 1300) / 5 = 160.
  // The transfer's receipt is inserted before its issue, yet must take the issue's 100 and not its
  // own 999; warehouse 2 then holds (3000 + 400) / 14 = 242.857..., and 3 units total 728.57.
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
    // An annulled receipt of 50 at 5000 is present in every case, dated before or with the month's
    // first move. Counted, it would turn the first case's 150 into 253000 / 70. Cases must not use
    // cab 99.
    c.execute("INSERT INTO movinv_cab_" + y_ +
                  " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES (99, 1, 'XX', ?, "
                  "'Anulado')",
              {fecha(0, 1)});
    c.execute("INSERT INTO movinv_det_" + y_ +
              " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
              "(99, 'P1', 1, 50, 5000, 250000)");
    for (const Mov& m : caso.movs) ids.push_back(mov(m));
    if (caso.bloqueado != 0) {
      const char* meses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                             "jul", "ago", "sep", "oct", "nov", "dic"};
      // Each month has its own column, and the array counts from 0: in May, bloqueado -1 gives
      // index 3, blq_abr.
      c.execute(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_") +
                    meses[mes_ + caso.bloqueado - 1] + ") VALUES (1, ?, 1)",
                {static_cast<long long>(anio_)});
    }
    const ResultadoRecosteo r = recostear(c, rango(caso.mesDesde, 0));
    for (const auto& e : caso.esperados) {
      const auto [costo, total] = linea(ids[e.linea]);
      EXPECT_EQ(costo, e.costo) << "line " << e.linea;
      EXPECT_EQ(total, e.total) << "line " << e.linea;
    }
    // Only an issue with no earlier receipt is expected to warn; stock that goes negative after a
    // receipt, as in the third case, is not.
    EXPECT_EQ(r.avisos.size(), caso.avisos);
    // A rerun changes nothing.
    EXPECT_EQ(recostear(c, rango(caso.mesDesde, 0)).lineas, 0);
  }
}

// The opening balance comes from the snapshot: 10 at 50 plus 10 at 150 is 2000 / 20 = 100, so the
// issue of 4 costs 100 and 16 remain. Had the old line's 999 counted, the average would be 11490 /
// 20 = 574.50.
TEST_F(RecosteoTest, StartsFromTheLastSnapshotAndWritesTheRangesMonthEnds) {
  // Last month's movement would give 999; its snapshot says 10 at 50.
  const long long viejo = mov({1, -1, 2, 1, "10", "999"});
  c.execute(
      "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) "
      "VALUES (1, 'P1', 1, ?, 10, 50)",
      {static_cast<long long>(anio_ * 100 + mes_ - 1)});
  // A snapshot after the range, with figures no balance here produces, so its survival would show
  // as an extra row.
  c.execute(
      "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) "
      "VALUES (1, 'P1', 1, ?, 1, 1)",
      {static_cast<long long>(anio_ * 100 + mes_ + 1)});
  mov({2, 0, 1, 1, "10", "150"});
  const long long salida = mov({3, 0, 2, 1, "-4", "1"});
  recostear(c, rango(0, 0));
  EXPECT_EQ(linea(salida).first, "100.0000");
  EXPECT_EQ(linea(viejo).first, "999.0000") << "before the range: read only";
  data::Recordset rs(c, "SELECT periodo, cantidad, costo FROM inv_costo_saldo ORDER BY periodo");
  std::vector<std::string> filas;
  for (; !rs.eof(); rs.moveNext())
    filas.push_back(rs["periodo"].str() + " " + rs["cantidad"].str() + " " + rs["costo"].str());
  const std::string p = std::to_string(anio_ * 100 + mes_);
  const std::string antes = std::to_string(anio_ * 100 + mes_ - 1);
  EXPECT_EQ(filas,
            (std::vector<std::string>{antes + " 10.0000 50.00000000", p + " 16.0000 100.00000000"}))
      << "the later snapshot dropped";
}

TEST_F(RecosteoTest, RefusesABackwardRangeAndASecondRunOfTheCompany) {
  Recosteo r = rango(0, 0);
  std::swap(r.desde, r.hasta);
  EXPECT_THROW(recostear(c, r), RecosteoError);
  data::Connection otra;
  otra.open(connectionText());
  // The named lock belongs to a session, so a second connection has to hold it. Its name joins the
  // database and the company, which must match what the run asks for.
  otra.execute("DO GET_LOCK(CONCAT('teskal-recosteo-', DATABASE(), '-1'), 0)");
  EXPECT_THROW(recostear(c, rango(0, 0)), RecosteoError);
  otra.execute("DO RELEASE_LOCK(CONCAT('teskal-recosteo-', DATABASE(), '-1'))");
  // With the lock released the same range runs, which shows that the lock alone caused the
  // refusal.
  EXPECT_NO_THROW(recostear(c, rango(0, 0)));
}

}  // namespace
}  // namespace teskal::stock
