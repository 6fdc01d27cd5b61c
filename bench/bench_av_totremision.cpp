// The travel delivery note's totals: sp_av_totremision over a capture of 500
// work lines (VAT and INC, included and not, discounts, every tenth a return
// line) against a plain aggregate of the same rows. Both on a raw
// connection, the repetitions interleaved. Prints the ratio of the medians
// (target: 3x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_av_totremision
// It creates and drops the database "teskal_bench_av_totremision".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_av_totremision";
constexpr int kLineas = 500;

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("INSERT INTO tmp_cabeza (tmp_id, tmp_empresa) VALUES (1, 1)");
  c.execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_valort, tmp_valdesc, tmp_baseimp, "
      "tmp_codiva, tmp_poriva, tmp_inciva, tmp_codico, tmp_porico, tmp_incico) SELECT 1, "
      "CONCAT('P', seq % 20), IF(seq % 10 = 0, -119, 119), 11.90, IF(seq % 10 = 0, -90, 90), "
      "'19', 19, seq % 2, IF(seq % 3 = 0, '02', ''), 8, seq % 4 = 0 FROM seq_1_to_" +
      std::to_string(kLineas));
}

void BM_AvTotremision(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  std::size_t filas = 0;
  for (auto _ : state) filas = bench::rawReadFirst(m, "CALL sp_av_totremision(1, 2026)");
  state.counters["filas"] = static_cast<double>(filas);
  mysql_close(m);
}

// The same rows summed as they stand.
void BM_SumaCruda(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  std::size_t filas = 0;
  for (auto _ : state)
    filas = bench::rawReadFirst(
        m,
        "SELECT SUM(ABS(tmp_baseimp) + tmp_valdesc), SUM(tmp_valdesc), SUM(ABS(tmp_baseimp) * "
        "tmp_poriva / 100), SUM(ABS(tmp_baseimp) * tmp_porico / 100), SUM(tmp_valort) FROM "
        "tmp_detalle_inv WHERE tmp_id = 1");
  state.counters["filas"] = static_cast<double>(filas);
  mysql_close(m);
}

BENCHMARK(BM_SumaCruda)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(9);
BENCHMARK(BM_AvTotremision)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_av_totremision", kDatabase, setUpDatabase,
                                "BM_AvTotremision", "BM_SumaCruda",
                                "the travel note's totals (sp_av_totremision)",
                                "a plain aggregate of the same work rows (medians, interleaved)", 3,
                                {"--benchmark_enable_random_interleaving=true"});
}
