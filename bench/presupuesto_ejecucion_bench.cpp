// The budget execution on the generated year of 1M lines (TESKAL_BENCH_LINEAS
// scales it): a budget of the 600 posting accounts, accumulated to December
// through sp_reporte_presupej3 read by column name through the program's data
// layer, against the plain grouped statement of the same accounts on the
// lines (active vouchers of 'M' types, grouped by account) read raw with the
// client library. Goal: within 1.5x.
//
//   ./teskal db start && ./build/ci/bin/presupuesto_ejecucion_bench
// It creates and drops the database "teskal_bench_presupej".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/libro_generado.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_presupej";

MYSQL* crudo() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

data::Connection& programa() {
  static data::Connection c(bench::connectionText(kDatabase));
  return c;
}

void generar() {
  bench::generarLibro(kDatabase, crudo);
  MYSQL* m = crudo();
  // Six-digit posting accounts, so each budget line reads its own account.
  bench::rawExecute(m, "UPDATE mae_puc SET puc_desc = '1122', puc_ma = 'Aux'");
  bench::rawExecute(m,
                    "INSERT INTO presup_cab (empresa, cab_id, presup_ano, presup_nom) VALUES (1, "
                    "1, 2026, 'Presupuesto general')");
  bench::rawExecute(
      m,
      "INSERT INTO presup_det (cab_id, lpresup_cta, lpresup_mskcta, lpresup_ma, lpresup_00, "
      "lpresup_01, lpresup_02, lpresup_03, lpresup_04, lpresup_05, lpresup_06, lpresup_07, "
      "lpresup_08, lpresup_09, lpresup_10, lpresup_11, lpresup_12) SELECT 1, puc_cod, "
      "LEFT(puc_cod, 6), 'Aux', 1200000, 100000, 100000, 100000, 100000, 100000, 100000, "
      "100000, 100000, 100000, 100000, 100000, 100000 FROM mae_puc WHERE empresa = 1");
  bench::rawExecute(m, "ANALYZE TABLE presup_det, movctb_totmes_2026");
}

void BM_Ejecucion(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s) {
    filas = 0;
    data::Recordset rs(programa(), "CALL sp_reporte_presupej3(?, ?, ?)",
                       {1LL, 1LL, std::string("2026/12/31")});
    for (; !rs.eof(); rs.moveNext()) {
      benchmark::DoNotOptimize(rs["linea_reg"].str());
      ++filas;
    }
  }
  s.counters["filas"] = static_cast<double>(filas);
}

void BM_EjecucionRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas = bench::rawReadFirst(
        crudo(),
        "SELECT d.lmov_cta, SUM(d.lmov_debito - d.lmov_credito) FROM movctb_det_2026 d "
        "JOIN movctb_cab_2026 c ON c.id = d.mov_id JOIN mae_comprobantes k ON k.empresa = "
        "c.empresa AND k.com_cod = c.mov_tipo WHERE c.empresa = 1 AND c.mov_estado = 'Activo' "
        "AND k.com_ctb_mov = 'M' AND c.mov_fec BETWEEN '2026-01-01' AND '2026-12-31' "
        "GROUP BY d.lmov_cta ORDER BY d.lmov_cta");
  s.counters["filas"] = static_cast<double>(filas);
}

BENCHMARK(BM_Ejecucion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EjecucionRaw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("presupuesto_ejecucion_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double r = reporter.ratio("BM_Ejecucion", "BM_EjecucionRaw")) {
    std::printf("%-24s %.2fx raw (medians, real time)\n", "BM_Ejecucion", r);
    bench::informarObjetivo(
        "presupuesto_ejecucion_bench", "la ejecución presupuestal acumulada a diciembre", r,
        reporter.medians.at("BM_Ejecucion").first, reporter.medians.at("BM_EjecucionRaw").first,
        "the plain grouped statement of the lines read raw (real time)", 1.5);
  }
  benchmark::Shutdown();
  programa().close();
  bench::borrarBase(bench::target(kDatabase));
  mysql_close(crudo());
  return reporter.failed ? 1 : 0;
}
