// The inventory desk's month list and the re-costing over a year of movements
// (1,000,000 lines by default; TESKAL_BENCH_LINEAS for fewer), each beside its
// raw baseline through Connector/C: the month's query read to its end, and the
// year's lines read in cost order with the issues rewritten in batches.
// The month's list is the desk's statement with its two joins and the period
// check on both sides; the repetitions of each pair in random turns. Prints a
// target line for each (list within 1.3x, re-costing within 2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/stock_bench
// It creates and drops the database "teskal_bench_stock".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "stock/escritorio/frminv.h"
#include "stock/recosteo/recosteo.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_stock";
constexpr int kProductos = 1000;
constexpr int kLineasPorCabecera = 10;

long long lineas() { return bench::benchLines(); }

std::string connectionText() { return bench::connectionText(kDatabase); }

// Headers spread over 2026, ten lines each; every third header an issue.
void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_inv_tip_doc, com_inv_tip_inf) VALUES (1, 'CM', 'COMPRAS', 1, 1, 'Entrada', 'Nit'), "
      "(1, 'SA', 'SALIDAS', 1, 0, 'Salida', 'Bodega')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) SELECT 800000000 + seq, CONCAT('Proveedor "
      "', seq) FROM seq_1_to_500");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo) SELECT 1, CONCAT('P', seq) FROM "
      "seq_1_to_" +
      std::to_string(kProductos));
  const long long cabeceras = lineas() / kLineasPorCabecera;
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit) "
      "SELECT seq, 1, IF(seq % 3 = 0, 'SA', 'CM'), seq, '2026-01-01' + INTERVAL (seq * 365 DIV " +
      std::to_string(cabeceras + 1) +
      ") DAY, '08:00:00', IF(seq % 3 = 0, 1, 800000001 + seq % 500) FROM seq_1_to_" +
      std::to_string(cabeceras));
  c.execute(
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) "
      "SELECT c.cab_id, CONCAT('P', (c.cab_id * 7 + l.seq) % " +
      std::to_string(kProductos) +
      " + 1), 1, IF(c.cab_tip = 'SA', -1, 3), 100 + (c.cab_id % 50), "
      "IF(c.cab_tip = 'SA', -1, 3) * CAST(100 + (c.cab_id % 50) AS SIGNED) FROM movinv_cab_2026 c "
      "JOIN seq_1_to_" +
      std::to_string(kLineasPorCabecera) + " l");
}

// The month's statement as the desk sends it for purchases, "Todos": the
// header's third party or warehouse joined for its name.
const char* kListaMes =
    "SELECT c.cab_id, c.cab_tip, c.cab_num, CAST(c.cab_fec AS CHAR) AS cab_fec, c.cab_hor, "
    "CASE WHEN c.cab_estado = 'Anulado' THEN 0 ELSE SUM(d.det_total) END AS total, "
    "CASE WHEN c.cab_estado = 'Anulado' THEN '**** anulado ****' "
    "WHEN m.com_inv_tip_inf = 'Nit' THEN t.TER_NOMBRE "
    "WHEN m.com_inv_tip_inf = 'Bodega' THEN b.nombre ELSE '' END AS origen "
    "FROM movinv_det_2026 d JOIN movinv_cab_2026 c ON d.cab_id = c.cab_id "
    "JOIN empresas e ON c.empresa = e.cod "
    "JOIN mae_comprobantes m ON c.cab_tip = m.com_cod AND c.empresa = m.empresa "
    "LEFT OUTER JOIN vterceros t ON c.cab_nit = t.TER_NIT "
    "LEFT OUTER JOIN mae_bodegas b ON c.cab_nit = b.cod AND c.empresa = b.empresa "
    "WHERE e.cod = 1 AND m.com_inv = 1 AND c.cab_fec >= '2026-06-01' AND c.cab_fec < "
    "'2026-06-01' + INTERVAL 1 MONTH AND m.com_inv_compra = 1 AND m.com_inv_tip_doc = 'Entrada' "
    "AND m.com_inv_odp = 0 AND m.com_inv_edp = 0 AND m.com_inv_sdp = 0 "
    "GROUP BY c.cab_id, c.cab_tip, c.cab_num, c.cab_fec, c.cab_hor, c.cab_estado, "
    "m.com_inv_tip_inf, t.TER_NOMBRE, b.nombre ORDER BY c.cab_tip, c.cab_num, c.cab_fec";

// The desk's work by hand, as often as the desk lists it in an iteration (two
// dates picked, a list each): the month's statement read into the grid's
// cells, then the month's period check.
void BM_ListaMesCruda(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  std::size_t filas = 0;
  for (auto _ : state)
    for (int vez = 0; vez < 2; ++vez) {
      filas = bench::rawCells(m, kListaMes).size();
      benchmark::DoNotOptimize(bench::rawCells(m, "SELECT teskalfbloqueo(1, 2026, 6)"));
    }
  state.counters["filas"] = static_cast<double>(filas);
  mysql_close(m);
}

void BM_ListaMesEscritorio(benchmark::State& state) {
  forms::headless::Headless h;
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  auto f = h.open<stock::FRMINV>();
  forms::headless::click(*f, "ChkMes");
  for (auto _ : state) {
    forms::headless::pickDate(*f, "Calendario", "2026/06/15");
    forms::headless::pickDate(*f, "Calendario", "2026/06/14");
  }
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  state.counters["filas"] = f->grid("tabinv").rows() - 1;
  f->close();
}

// The baseline: every line in cost order, the issues' new costs written back
// 500 at a time in one transaction.
void BM_RecosteoCrudo(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    bench::rawQuery(
        m,
        "SELECT d.det_id, d.det_cod, d.det_cantidad, d.det_cosuni FROM movinv_det_2026 d JOIN "
        "movinv_cab_2026 c ON c.cab_id = d.cab_id WHERE c.empresa = 1 ORDER BY d.det_cod, "
        "d.det_bod, c.cab_fec, c.cab_hor, c.cab_id, d.det_cantidad > 0, d.det_id");
    MYSQL_RES* r = mysql_use_result(m);
    std::vector<std::pair<std::string, std::string>> salidas;
    while (MYSQL_ROW row = mysql_fetch_row(r))
      if (row[2][0] == '-') salidas.emplace_back(row[0], row[3]);
    mysql_free_result(r);
    bench::rawQuery(m, "START TRANSACTION");
    for (size_t i = 0; i < salidas.size(); i += 500) {
      std::string filas;
      for (size_t j = i; j < salidas.size() && j < i + 500; ++j)
        filas += filas.empty() ? "SELECT " + salidas[j].second + " AS det_cosuni, " +
                                     salidas[j].first + " AS det_id"
                               : " UNION ALL SELECT " + salidas[j].second + ", " + salidas[j].first;
      bench::rawQuery(m, "UPDATE movinv_det_2026 d JOIN (" + filas +
                             ") v ON d.det_id = v.det_id SET d.det_cosuni = v.det_cosuni");
    }
    bench::rawQuery(m, "COMMIT");
  }
  mysql_close(m);
}

void BM_Recosteo(benchmark::State& state) {
  data::Connection c(connectionText());
  stock::Recosteo r;
  r.empresa = 1;
  r.desde = {2026, 1, 1};
  r.hasta = {2026, 12, 31};
  for (auto _ : state) {
    c.execute("DELETE FROM inv_costo_saldo");
    benchmark::DoNotOptimize(stock::recostear(c, r).lineas);
  }
}

BENCHMARK(BM_ListaMesCruda)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListaMesEscritorio)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecosteoCrudo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Recosteo)->Unit(benchmark::kMillisecond)->Iterations(1);

void informar(const bench::MedianReporter& r, const char* medido, const char* base, const char* que,
              const char* contra, double objetivo) {
  if (const double x = r.ratio(medido, base))
    bench::informarObjetivo("stock_bench", que, x, r.medians.at(medido).first,
                            r.medians.at(base).first, contra, objetivo);
}

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("stock_bench", setUpDatabase)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");  // the console report's last colour code ends here, not on a target line
  informar(reporter, "BM_ListaMesEscritorio", "BM_ListaMesCruda", "la lista del mes (dos veces)",
           "the same statement read into cells and the period check (real time)", 1.3);
  informar(reporter, "BM_Recosteo", "BM_RecosteoCrudo", "el recosteo del año",
           "lines read in cost order, issues written in batches (real time)", 2);
  bench::borrarBase(bench::target(kDatabase));
  return reporter.failed ? 1 : 0;
}
