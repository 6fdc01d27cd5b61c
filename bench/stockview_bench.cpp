// The inventory query's two heavy reads, on a year of inventory lines (a fifth
// of TESKAL_BENCH_LINEAS: 200,000 at a million) of which half are of one
// product (a quarter, each with a lot row, in warehouse 1, the rest over 20
// warehouses):
//   - the stock card of that product in warehouse 1 (stockview::leerKardex:
//     its lot, serial and line queries and the running balance) against the
//     same three queries read raw with the client library into plain
//     vectors;
//   - its balances by warehouse (stockview::saldosPorBodega) against the same
//     grouped query read raw into a vector.
// Goals: within 1.5x each (medians, the repetitions interleaved).
//
//   ./teskal db start && ./build/ci/bin/stockview_bench
// It creates and drops the database "teskal_bench_stockview".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "stockview/consultas.h"

namespace {

using namespace teskal;

// Fills a scratch database with inventory vouchers of one line each, then times the program's
// reads of it beside hand-written SQL for the same data. The data is generated once, before the
// first measurement, and the timed functions only read it, so they may run in mixed order. Two
// connections serve the whole run, one for generating and the raw reads, the other for the
// program's calls. At the end the medians are compared in pairs and the database is dropped.
constexpr const char* kDatabase = "teskal_bench_stockview";
const long kLineas = teskal::bench::benchLines() / 5;

// The first call opens the handle and later calls return the same one, so a session setting made
// in generar() still holds for the statements after it. That first call must come after generar()
// has recreated the database.
MYSQL* crudo() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

// The stockview calls take a data::Connection, so they cannot share the handle of crudo(). Being a
// function-local static it would outlive main, which therefore closes it by hand.
data::Connection& programa() {
  static data::Connection c(bench::connectionText(kDatabase));
  return c;
}

void ejecutar(const std::string& sql) { bench::rawExecute(crudo(), sql); }

void generar() {
  schema::Target t = bench::target(kDatabase);
  // Dropping first makes a rerun start empty even if an earlier run stopped before its own
  // cleanup.
  bench::borrarBase(t);
  // The year must agree with the _2025 suffix of the tables filled below and with the year passed
  // to leerKardex.
  bench::migrar(t, {false, 2025});
  // MariaDB ends a recursive query at this many iterations, and the inserts below need one per
  // generated line, so the limit is raised far above kLineas.
  ejecutar("SET SESSION max_recursive_iterations = 100000000");
  // EA carries com_inv and FV com_fac, so lines of both types pass the voucher flag conditions of
  // the raw queries.
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, "
      "com_inv_tip_inf) VALUES (1, 'EA', 'ENTRADA', 1, 0, 'na'), (1, 'FV', 'FACTURA', 0, 1, '')");
  // 21 warehouses cover what the lines use: number 1, and 2 + i % 20, which runs from 2 to 21.
  ejecutar(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 21) "
      "SELECT 1, i, CONCAT('BODEGA ', i), 0, 1 FROM n");
  ejecutar(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_lote) VALUES "
      "(1, 'K-1', 'PRODUCTO DE LA TARJETA', 1), (1, 'K-2', 'OTRO', 0)");
  ejecutar(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
      "cab_nit, cab_estado) WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n "
      "WHERE i < " +
      std::to_string(kLineas) +
      ") SELECT i, 1, IF(i % 3 = 0, 'FV', 'EA'), i, MAKEDATE(2025, 1) + INTERVAL (i * 364 DIV " +
      std::to_string(kLineas) + ") DAY, '08:00:00', 0, IF(i % 97 = 0, 'Anulado', 'Activo') FROM n");
  // Odd lines are of K-1: every other one in warehouse 1, with a lot row.
  ejecutar(
      "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
      "det_total) WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(kLineas) +
      ") SELECT i, i, IF(i % 2 = 1, 'K-1', 'K-2'), IF(i % 4 = 1, 1, 2 + i % 20), "
      "IF(i % 3 = 0, -1, 2), IF(i % 3 = 0, -10, 20) FROM n");
  ejecutar(
      "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) "
      "SELECT cab_id, det_id, CONCAT('L', det_id % 50), '2026-01-31', ABS(det_cantidad) "
      "FROM movinv_det_2025 WHERE det_cod = 'K-1' AND det_bod = 1");
  // Refreshes the optimizer's statistics after the bulk load, so that the plans of both sides rest
  // on the real row counts.
  ejecutar("ANALYZE TABLE movinv_det_2025, movinv_cab_2025, movinv_lot_2025");
}

// Every value of every row of one query, kept as texts.
std::vector<std::vector<std::string>> leerCrudo(const std::string& sql) {
  MYSQL* m = crudo();
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
  std::vector<std::vector<std::string>> filas;
  // Brings the whole result to the client before the first row is read, so the time includes the
  // full transfer.
  MYSQL_RES* r = mysql_store_result(m);
  const unsigned n = mysql_num_fields(r);
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    // The lengths belong to the row just fetched and must be asked for again after each fetch.
    const unsigned long* largos = mysql_fetch_lengths(r);
    auto& f = filas.emplace_back();
    f.reserve(n);
    // A NULL column comes as a null pointer and is kept as an empty text, so the two cannot be
    // told apart afterwards. Passing the length copies the value whole even if it holds zero
    // bytes.
    for (unsigned i = 0; i < n; ++i) f.emplace_back(row[i] ? row[i] : "", row[i] ? largos[i] : 0);
  }
  // The row pointers point into this result, so it is freed only once every value has been copied.
  mysql_free_result(r);
  return filas;
}

void BM_Kardex(benchmark::State& s) {
  std::size_t filas = 0;
  std::string paso;
  for (auto _ : s) {
    // The two ones are the company and the warehouse, the same selection as empresa = 1 and
    // det_bod = 1 on the raw side.
    const stockview::Kardex k = stockview::leerKardex(programa(), 1, 1, "K-1", 2025, paso);
    filas = k.filas.size();
    benchmark::DoNotOptimize(k.cantidad);
  }
  s.counters["filas"] = static_cast<double>(filas);
}

void BM_KardexRaw(benchmark::State& s) {
  std::size_t filas = 0;
  // Shared tail of the lot and serial queries. It begins with a JOIN and uses the alias d, so it
  // can only follow a FROM clause that names the detail table d.
  const std::string donde =
      " JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND d.det_bod = 1 AND "
      "d.det_cod = 'K-1'";
  for (auto _ : s) {
    auto lotes = leerCrudo(
        "SELECT l.det_id, l.lot_id, l.lot_lote, DATE_FORMAT(l.lot_fecven, '%Y%m%d'), "
        "l.lot_cantidad FROM movinv_det_2025 d JOIN movinv_lot_2025 l ON l.det_id = d.det_id "
        "AND l.cab_id = d.cab_id" +
        donde + " ORDER BY l.lot_id");
    // generar() writes no serial rows, so this returns nothing, but its round trip is part of the
    // cost being compared.
    auto series = leerCrudo(
        "SELECT s.det_id, s.ser_id, s.ser_serie, s.ser_motor FROM movinv_det_2025 d "
        "JOIN movinv_ser_2025 s ON s.det_id = d.det_id AND s.cab_id = d.cab_id" +
        donde + " ORDER BY s.ser_id");
    // The state is selected and not filtered, so cancelled vouchers are read too: at 200,000
    // lines, the 50,000 with i % 4 = 1. The LEFT JOINs keep lines whose product, third party or
    // warehouse has no match.
    auto lineas = leerCrudo(
        "SELECT COALESCE(p.art_serie, 0), COALESCE(p.art_lote, 0), c.cab_tip, c.cab_num, "
        "DATE_FORMAT(c.cab_fec, '%Y%m%d'), c.cab_estado, t.com_inv, t.com_rem, t.com_fac, "
        "t.com_not, t.com_inv_tip_inf, c.cab_bod1, COALESCE(b.nombre, ''), c.cab_nit, "
        "COALESCE(v.TER_NOMBRE, ''), c.cab_id, d.det_id, d.det_cantidad, "
        "COALESCE(d.det_total - d.det_desc_val, 0), COALESCE(c.cab_comenta, '') "
        "FROM movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id "
        "JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip "
        "AND (t.com_inv = 1 OR t.com_rem = 1 OR t.com_fac = 1 OR t.com_not = 1) "
        "LEFT JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod "
        "LEFT JOIN vterceros v ON v.TER_NIT = c.cab_nit "
        "LEFT JOIN mae_bodegas b ON b.empresa = c.empresa AND b.cod = c.cab_bod1 "
        "WHERE c.empresa = 1 AND d.det_bod = 1 AND d.det_cod = 'K-1' "
        "ORDER BY c.cab_fec, c.cab_hor, d.det_id");
    filas = lineas.size();
    benchmark::DoNotOptimize(lotes.data());
    benchmark::DoNotOptimize(series.data());
  }
  s.counters["filas"] = static_cast<double>(filas);
}

void BM_Saldos(benchmark::State& s) {
  std::size_t filas = 0;
  std::string paso;
  // The cut-off is a yyyymmdd number, the last day generated, and matches the raw query's
  // '20251231'.
  for (auto _ : s) filas = stockview::saldosPorBodega(programa(), 1, "K-1", 20251231, paso).size();
  s.counters["filas"] = static_cast<double>(filas);
}

// Few rows come back from many lines. K-1 lines outside warehouse 1 have i % 4 = 3, so i % 20 is
// 3, 7, 11, 15 or 19 and the warehouse 5, 9, 13, 17 or 21; with warehouse 1 that makes six groups.
void BM_SaldosRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas = leerCrudo(
                "SELECT d.det_bod, MAX(b.nombre), SUM(d.det_cantidad), "
                "SUM(d.det_total - d.det_desc_val) "
                "FROM movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id "
                "JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip "
                "LEFT JOIN mae_bodegas b ON b.empresa = c.empresa AND b.cod = d.det_bod "
                "WHERE c.empresa = 1 AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND "
                "d.det_de_remision = 0 "
                "AND d.det_cod = 'K-1' AND (t.com_inv = 1 OR t.com_fac = 1 OR t.com_rem = 1 "
                "OR t.com_not = 1) AND c.cab_fec <= '20251231' GROUP BY d.det_bod "
                "ORDER BY d.det_bod")
                .size();
  s.counters["filas"] = static_cast<double>(filas);
}

BENCHMARK(BM_Kardex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KardexRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Saldos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaldosRaw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Interleaving spreads a slow spell of the machine over both sides of a pair instead of letting
  // it fall on one.
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  generar();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The names must be those of the registered benchmarks, since the reporter finds the medians by
  // them.
  const struct {
    const char* medido;
    const char* base;
    const char* que;
  } pares[] = {{"BM_Kardex", "BM_KardexRaw", "la tarjeta de un producto en una bodega"},
               {"BM_Saldos", "BM_SaldosRaw", "los saldos de un producto por bodega"}};
  // A ratio of 0 skips the pair, so at(), which throws on a missing name, is reached only when
  // there is something to compare.
  for (const auto& p : pares)
    if (const double r = reporter.ratio(p.medido, p.base))
      bench::informarObjetivo("stockview_bench", p.que, r, reporter.medians.at(p.medido).first,
                              reporter.medians.at(p.base).first,
                              "the same queries read raw (medians, real time)", 1.5);
  benchmark::Shutdown();
  programa().close();
  bench::borrarBase(bench::target(kDatabase));
  mysql_close(crudo());
  return 0;
}
