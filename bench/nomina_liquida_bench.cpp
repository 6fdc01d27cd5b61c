// The settlement of a month of 2,000 employees (sp_nom_liquida, one header
// and about six lines each) against the same rows inserted by batched
// statements (500 rows a statement) in one transaction. Both on a raw
// connection, each repetition rolled back, the repetitions interleaved.
// Prints the ratio of the medians (target: 2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/nomina_liquida_bench
// It creates and drops the database "teskal_bench_nomina_liquida".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_nomina_liquida";
constexpr int kEmpleados = 2000;
constexpr const char* kLlamada = "CALL sp_nom_liquida(1, 2025, 'Mensual   ', 3, '2025/03/31')";

// The lines' values of one settlement, as INSERT statements of 500 rows.
std::vector<std::string> lotes;

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO nom_fijos (empresa, ano, sal_minimo, aux_trans, exonerado) VALUES (1, 2025, "
      "1423500, 200000, 1)");
  c.execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
      "nconc_valbase) VALUES (1, 1, 'SUELDO', 'DEV', '+', 1), (1, 2, 'AUXILIO', 'DEV', '+', 0), "
      "(1, 50, 'SALUD', 'DED', '-', 0), (1, 51, 'PENSION', 'DED', '-', 0), "
      "(1, 52, 'FSP', 'DED', '-', 0), (1, 99, 'NETO', 'NETO', '+', 0)");
  // Salaries from one to twenty minimum wages, every tenth starting mid-month.
  c.execute(
      "INSERT INTO nom_mae_empleados (empresa, nit, estado, val_sal, cat_arl, "
      "cod_cen, per_pago, fec_ini) SELECT 1, 100000 + seq, 'A', 1423500 * (1 + "
      "seq % 20), 1 + seq % 5, '10', 'M', IF(seq % 10 = 0, '2025-03-16', '2024-01-01') FROM "
      "seq_1_to_" +
      std::to_string(kEmpleados));
  // One settlement's rows, kept as the baseline's statements.
  c.execute(kLlamada);
  data::Recordset rs(c,
                     "SELECT CONCAT('(@cab,', det_nitempl, ',', IFNULL(QUOTE(det_fecingreso), "
                     "'NULL'), ',', QUOTE(det_tipocto), ',', QUOTE(det_suc), ',', "
                     "QUOTE(det_cenc), ',', det_basico, ',', det_conc, ',', QUOTE(det_tmov), "
                     "',', QUOTE(det_fecini), ',', QUOTE(det_fecfin), ',', det_dias, ',', "
                     "det_can, ',', det_valun, ',', det_valtot, ')') FROM nom_liqempl_det "
                     "ORDER BY det_id");
  std::string lote;
  int n = 0;
  for (; !rs.eof(); rs.moveNext()) {
    if (n % 500 != 0) lote += ',';
    lote += rs[0].str();
    if (++n % 500 == 0) lotes.push_back(std::move(lote)), lote.clear();
  }
  if (!lote.empty()) lotes.push_back(std::move(lote));
  for (std::string& l : lotes)
    l = "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_fecingreso, det_tipocto, det_suc, "
        "det_cenc, det_basico, det_conc, det_tmov, det_fecini, det_fecfin, det_dias, det_can, "
        "det_valun, det_valtot) VALUES " +
        l;
  c.execute("DELETE FROM nom_liqempl_cab");
}

void BM_Liquidacion(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m, kLlamada);
    bench::rawExecute(m, "ROLLBACK");
  }
  state.counters["empleados"] = kEmpleados;
  mysql_close(m);
}

// The same header and lines by batched statements.
void BM_InsercionPorLotes(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m,
                      "INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, "
                      "cab_periodo, cab_fecha) VALUES (1, 2025, 'Mensual', 3, '2025-03-31')");
    bench::rawExecute(m, "SET @cab = LAST_INSERT_ID()");
    for (const std::string& l : lotes) bench::rawExecute(m, l);
    bench::rawExecute(m, "ROLLBACK");
  }
  state.counters["lotes"] = static_cast<double>(lotes.size());
  mysql_close(m);
}

BENCHMARK(BM_InsercionPorLotes)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(BM_Liquidacion)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "nomina_liquida_bench", kDatabase, setUpDatabase,
                                "BM_Liquidacion", "BM_InsercionPorLotes",
                                "a month of 2,000 employees settled (sp_nom_liquida)",
                                "the same rows by batched INSERTs in one transaction (medians, "
                                "interleaved)",
                                2, {"--benchmark_enable_random_interleaving=true"});
}
