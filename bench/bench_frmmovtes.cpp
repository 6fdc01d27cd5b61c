// The treasury browser's listing against plain Connector/C: a year table of
// cash receipts (two lines each; a fifth of TESKAL_BENCH_LINEAS, 200,000 at a
// million), one month of them (about 16,400 at that size)
// listed through FRMMOVTES, opened by name from its library, into its grid,
// beside the same statement read with the raw client calls. Prints the ratio
// of the medians of five runs (target 1.3x).
//
// Run it against a private server (see data_bench.cpp), in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_frmmovtes
// It creates and drops the database "teskal_frmmovtes_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <string>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "bench/lista_del_mes.h"
#include "platform/data/connection.h"

namespace {

using namespace teskal;

const long kRecibos = bench::benchLines() / 5;
constexpr const char* kDatabase = "teskal_frmmovtes_bench";
constexpr const char* kAnio = "2026";

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rdc) VALUES "
      "(1, 'RC', 'Recibo de caja', 1)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) SELECT 800000000 + seq, "
      "CONCAT('Cliente ', seq) FROM seq_1_to_2000");
  const std::string y = kAnio;
  c.execute("INSERT INTO movctb_cab_" + y +
            " (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id) SELECT 1, 'rdc', "
            "'RC', seq, MAKEDATE(" +
            y + ", 1 + seq % 365), 800000001 + seq % 2000 FROM seq_1_to_" +
            std::to_string(kRecibos));
  c.execute("INSERT INTO movctb_det_" + y +
            " (mov_id, lmov_tiplin, lmov_cta, lmov_credito, lmov_suc) SELECT id, 'det', '413505', "
            "1000 + id % 500, '01' FROM movctb_cab_" +
            y);
  c.execute("INSERT INTO movctb_det_" + y +
            " (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_suc) SELECT id, 'pag', '110505', "
            "1000 + id % 500, '01' FROM movctb_cab_" +
            y);
  c.execute("ANALYZE TABLE movctb_cab_" + y + ", movctb_det_" + y);
}

void BM_Formulario(benchmark::State& state) {
  bench::listaDelMes(state, kDatabase, "FRMMOVTES", "TREASDESK.DLL", kAnio);
}

// The statement the browser runs for a month of cash receipts, values written in.
std::string sentencia() {
  const std::string y = kAnio;
  return "SELECT c.id, IF(c.mov_sync = 0, c.mov_origen, 'pcga') AS mov_origen, c.mov_tipo, "
         "c.mov_num, DATE_FORMAT(c.mov_fec, '%Y/%m/%d') AS mov_fec, c.mov_ter_id, "
         "CASE c.mov_estado WHEN 'Activo' THEN IFNULL(MAX(t.TER_NOMBRE), '') "
         "ELSE '** Anulado **' END AS TER_NOMBRE, "
         "CASE c.mov_estado WHEN 'Activo' THEN SUM(d.lmov_debito) ELSE 0 END AS tdeb, "
         "CASE c.mov_estado WHEN 'Activo' THEN SUM(d.lmov_credito) ELSE 0 END AS tcre, "
         "IFNULL(MAX(d.lmov_suc), '') AS lmov_suc, 0 AS com_fe_dsop, 0 AS mov_fe_id "
         "FROM movctb_cab_" +
         y + " c JOIN movctb_det_" + y +
         " d ON d.mov_id = c.id LEFT JOIN mae_terceros t ON t.TER_NIT = c.mov_ter_id "
         "WHERE c.empresa = 1 AND c.mov_fec >= '" +
         y + "-03-01' AND c.mov_fec < '" + y +
         "-04-01' AND c.mov_origen = 'rdc' AND d.lmov_tiplin = 'pag' GROUP BY c.id";
}

void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::string sql = sentencia();
  std::size_t filas = 0;
  for (auto _ : state) {
    const auto celdas = bench::rawCells(m, sql);
    filas = celdas.size();
    benchmark::DoNotOptimize(celdas);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(
      &argc, argv, "bench_frmmovtes", kDatabase, setUpDatabase, "listado de un mes",
      "the raw statement read into cells with the same sums (real time)", 1.3);
}
