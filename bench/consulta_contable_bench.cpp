// The accounting query's two reads on a year of 1M lines (TESKAL_BENCH_LINEAS
// scales it) over 600 accounts, every 50th line on 110505:
//   - the twelve months of 110505 through sp_consulta_ctb, read by column
//     name through the program's data layer, against the same monthly totals
//     read raw from movctb_totmes_2025 with the client library;
//   - one month's movements of 110505 through sp_consulta_auxctb, read the
//     same way, against the same join (header, chart, document, bank and base
//     rows) sent raw with the client library.
// Goals: within 1.2x each.
//
//   ./teskal db start && ./build/ci/bin/consulta_contable_bench
// It creates and drops the database "teskal_bench_consulta".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_consulta";

// The connection opens at the first call and is then shared by the data load and both raw
// benchmarks. That first call must come after the database exists, which generar ensures by
// migrating before its first ejecutar.
MYSQL* crudo() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

// This is a session of its own, apart from the one crudo holds, so session settings made through
// ejecutar do not reach the program's reads. It too connects at its first use.
data::Connection& programa() {
  static data::Connection c(bench::connectionText(kDatabase));
  return c;
}

void ejecutar(const std::string& sql) { bench::rawExecute(crudo(), sql); }

// The order matters: schema, triggers dropped, vouchers, lines, documents, then totals and
// statistics. Documents are derived by joining lines to their headers, so both must already be
// loaded.
void generar() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t, {false, 2025});
  // Loaded in bulk, the totals rebuilt once after.
  for (const char* g :
       {"movctb_det_2025_totmes_ai", "movctb_det_2025_totmes_au", "movctb_det_2025_totmes_ad",
        "movctb_cab_2025_totmes_ai", "movctb_cab_2025_totmes_au", "movctb_cab_2025_totmes_ad"})
    ejecutar(std::string("DROP TRIGGER IF EXISTS ") + g);
  const long n = bench::benchLines();
  // Multiplying before dividing keeps the integer result exact: 1,000,000 lines give 360,000
  // vouchers. The lines are dealt round, so the first 280,000 vouchers get three lines and the
  // other 80,000 get two.
  const long vouchers = n * 36 / 100;
  // The recursive sequences below take one step per row, so the limit must exceed the number of
  // lines. It holds for this session only, which is why the inserts have to go through the same
  // connection.
  ejecutar("SET SESSION max_recursive_iterations = 100000000");
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
      "(1, 'SI', 'SALDOS', 1, 'S'), (1, 'CE', 'EGRESO', 1, 'M'), (1, 'RC', 'RECIBO', 1, 'M'), "
      "(1, 'FV', 'FACTURA', 1, 'M')");
  // The code is a digit from 1 to 9 followed by the index in five digits, padded to 20: index 10
  // gives 200010 and then zeros. The line insert repeats this formula, so changing one means
  // changing the other.
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_doc) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
      "SELECT 1, 2025, RPAD(CONCAT(1 + i % 9, LPAD(i, 5, '0')), 20, '0'), CONCAT('Cuenta ', i), "
      "IF(i % 9 IN (1, 2, 3), 'Cre', 'Deb'), i % 2 FROM n");
  // No generated code equals 110505, because its last five digits would need index 10505 and the
  // indexes stop at 599. With puc_doc at 1, the raw movements query takes this account's extra
  // columns from the document row, not the bank row.
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_doc) "
      "VALUES (1, 2025, RPAD('110505', 20, '0'), 'Caja general', 'Deb', 1)");
  // Voucher 1 alone is of the opening type SI. Dividing by one more than the voucher count keeps
  // the last date inside 2025: 360,000 * 365 DIV 360,001 is 364 days after January 1, December 31.
  // Each 97th voucher is annulled, which gives the state filter something to discard.
  ejecutar(
      "INSERT INTO movctb_cab_2025 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(vouchers) +
      ") SELECT i, 1, IF(i = 1, 'SI', ELT(1 + i % 3, 'CE', 'RC', 'FV')), i, "
      "MAKEDATE(2025, 1) + INTERVAL (i * 365 DIV " +
      std::to_string(vouchers + 1) + ") DAY, IF(i % 97 = 0, 'Anulado', 'Activo') FROM n");
  ejecutar(
      "INSERT INTO movctb_det_2025 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_concepto, "
      "lmov_debito, lmov_credito, lmov_orden) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(n) + ") SELECT i, 1 + (i - 1) % " + std::to_string(vouchers) +
      ", IF(i % 50 = 0, '110505', CONCAT(1 + (i * 7) % 600 % 9, LPAD((i * 7) % 600, 5, '0'))), "
      "800000001 + (i * 13) % 5000, 'Movimiento', IF(i % 2 = 1, 1000, 0), IF(i % 2 = 0, 1000, 0), "
      "i FROM n");
  // One line in three gets a document, so on 110505 only the multiples of 150 have one and the
  // outer joins also meet lines without a match.
  ejecutar(
      "INSERT INTO movctb_doc_2025 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, "
      "ldoc_vence) SELECT d.mov_id, d.lmov_id, 'FV', d.lmov_id DIV 7, c.mov_fec, "
      "c.mov_fec + INTERVAL 30 DAY FROM movctb_det_2025 d JOIN movctb_cab_2025 c "
      "ON c.id = d.mov_id WHERE d.lmov_id % 3 = 0");
  // With the triggers gone, nothing else here fills the monthly totals from the loaded lines, and
  // the raw monthly query reads that table. The call must follow the last insert into the lines.
  ejecutar("CALL sp_rehacer_totmes(1, 2025)");
  // Refreshed statistics let the optimizer choose its plans by the loaded sizes, not by those of
  // the empty tables.
  ejecutar("ANALYZE TABLE movctb_det_2025, movctb_cab_2025, movctb_doc_2025, movctb_totmes_2025");
}

void BM_ConsultaMeses(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s) {
    // Reset on each pass, so the counter reports the rows of one read and not a sum that grows
    // with the iterations.
    filas = 0;
    data::Recordset rs(
        programa(), "CALL sp_consulta_ctb(?, ?, ?, ?, ?, ?, ?)",
        {1LL, 2025LL, std::string("110505"), 0LL, std::string(), std::string(), std::string()});
    for (; !rs.eof(); rs.moveNext()) {
      // The month is converted to an integer and the amounts to decimals, so the time includes
      // finding the column by name and converting its text. DoNotOptimize keeps the unused results
      // from being discarded.
      benchmark::DoNotOptimize(rs["mes"].int64());
      benchmark::DoNotOptimize(rs["sa"].decimal());
      benchmark::DoNotOptimize(rs["debitos"].decimal());
      benchmark::DoNotOptimize(rs["creditos"].decimal());
      ++filas;
    }
  }
  s.counters["filas"] = static_cast<double>(filas);
}

// Opening vouchers are netted into sa under month 1, and the others add to debitos and creditos in
// their own month. An opening debit of 1,000 gives sa 1,000 and debitos 0. A type without a master
// row counts as an ordinary movement, since NULL = 'S' is not true.
void BM_ConsultaMesesRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas = bench::rawReadFirst(
        crudo(),
        "SELECT IF(k.com_ctb_mov = 'S', 1, t.mes) AS mes, "
        "SUM(IF(k.com_ctb_mov = 'S', t.debito - t.credito, 0)) AS sa, "
        "SUM(IF(k.com_ctb_mov = 'S', 0, t.debito)) AS debitos, "
        "SUM(IF(k.com_ctb_mov = 'S', 0, t.credito)) AS creditos "
        "FROM movctb_totmes_2025 t LEFT JOIN mae_comprobantes k ON k.empresa = t.empresa "
        "AND k.com_cod = t.mov_tipo WHERE t.empresa = 1 AND t.cuenta = '110505' "
        "GROUP BY 1 ORDER BY 1");
  s.counters["filas"] = static_cast<double>(filas);
}

// These 15 names follow the order of the raw query's 15 expressions; keep both lists the same
// length, or the two sides read different amounts of data.
constexpr const char* kColumnas[] = {"mov_tipo",    "mov_num",      "mov_fec",  "lmov_concepto",
                                     "lmov_debito", "lmov_credito", "lmov_ter", "lmov_suc",
                                     "lmov_cen",    "lmov_proy",    "lmov_ex1", "lmov_ex2",
                                     "lmov_ex3",    "lmov_id",      "mov_id"};

void BM_ConsultaMovimientos(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s) {
    filas = 0;
    // The 6 is the month, matching the June range written out in the raw query; change both
    // together.
    data::Recordset rs(programa(), "CALL sp_consulta_auxctb(?, ?, ?, ?, ?, ?, ?, ?)",
                       {1LL, 2025LL, 6LL, std::string("110505"), 0LL, std::string("     "),
                        std::string("     "), std::string("     ")});
    for (; !rs.eof(); rs.moveNext()) {
      for (const char* c : kColumnas) benchmark::DoNotOptimize(rs[c].str());
      ++filas;
    }
  }
  s.counters["filas"] = static_cast<double>(filas);
}

// Lines hold the short account and the chart the 20-character one, hence the RPAD in the join. The
// account's puc_doc picks document or bank data, and IFNULL turns a missing row into empty text.
void BM_ConsultaMovimientosRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas = bench::rawReadFirst(
        crudo(),
        "SELECT c.mov_tipo, c.mov_num, c.mov_fec, d.lmov_concepto, d.lmov_debito, "
        "d.lmov_credito, d.lmov_ter, d.lmov_suc, d.lmov_cen, d.lmov_proy, "
        "IF(p.puc_doc = 1, IFNULL(o.ldoc_tipdoc, ''), IFNULL(q.lbco_tipo, '')), "
        "IF(p.puc_doc = 1, IFNULL(o.ldoc_num, ''), IFNULL(q.lbco_num, '')), "
        "IFNULL(DATE_FORMAT(IF(p.puc_doc = 1, o.ldoc_vence, q.lbco_fec), '%Y/%m/%d'), ''), "
        "d.lmov_id, d.mov_id "
        "FROM movctb_det_2025 d JOIN movctb_cab_2025 c ON c.id = d.mov_id "
        "LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = 2025 "
        "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
        "LEFT JOIN movctb_doc_2025 o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id "
        "LEFT JOIN movctb_bco_2025 q ON q.mov_id = d.mov_id AND q.lmov_id = d.lmov_id "
        "LEFT JOIN movctb_bas_2025 b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id "
        "WHERE d.lmov_cta = '110505' AND c.empresa = 1 AND c.mov_estado = 'Activo' "
        "AND c.mov_fec BETWEEN '2025-06-01' AND '2025-06-30' "
        "ORDER BY c.mov_fec, c.mov_tipo, c.mov_num, d.mov_id, d.lmov_orden, d.lmov_id");
  s.counters["filas"] = static_cast<double>(filas);
}

// No iteration count is fixed here, so the library repeats each read until its timing is long
// enough.
BENCHMARK(BM_ConsultaMeses)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaMesesRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaMovimientos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaMovimientosRaw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("consulta_contable_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  // A ratio of zero skips the pair, so the medians are looked up only for a pair that has a ratio
  // to report.
  for (const auto& [a, b, que, contra] :
       {std::tuple{"BM_ConsultaMeses", "BM_ConsultaMesesRaw",
                   "los doce meses de una cuenta (sp_consulta_ctb)",
                   "the same monthly totals read raw (real time)"},
        std::tuple{"BM_ConsultaMovimientos", "BM_ConsultaMovimientosRaw",
                   "los movimientos de un mes de una cuenta (sp_consulta_auxctb)",
                   "the same join sent raw with the client library (real time)"}})
    if (const double r = reporter.ratio(a, b))
      bench::informarObjetivo("consulta_contable_bench", que, r, t.at(a).first, t.at(b).first,
                              contra, 1.2);
  benchmark::Shutdown();
  // The program's session is closed before the database it uses is dropped.
  programa().close();
  bench::borrarBase(bench::target(kDatabase));
  // The static pointer is not reset, so crudo must not be used after this call.
  mysql_close(crudo());
  return reporter.failed ? 1 : 0;
}
