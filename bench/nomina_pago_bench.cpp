// The payment posting of a monthly settlement of 2,000 employees
// (contabilizarPago: the header locked, the earlier payment rewritten in place, one
// voucher of 4,000 lines through the voucher kernel) against the same
// voucher's header and lines inserted by batched statements (500 rows a
// statement) in one transaction; also posted again after a tenth of the
// nets changed. Each repetition rolled back, the repetitions interleaved.
// Prints the ratios of the medians (target: 2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/nomina_pago_bench
// It creates and drops the database "teskal_bench_nomina_pago".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "payroll/frmpagonom.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/transaction.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_nomina_pago";
constexpr int kEmpleados = 2000;

std::string cabecera;
std::vector<std::string> lotes;

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("CALL sp_crear_tablas_anio(2025)");
  c.execute(
      "INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 900765432, 1, 'NOMINA S.A.S.')");
  c.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_tipo_banco) VALUES "
      "(1, 2025, RPAD('250505', 20, '0'), 'SALARIOS POR PAGAR', 0), "
      "(1, 2025, RPAD('111005', 20, '0'), 'BANCO', 1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox, "
      "com_cde) VALUES (1, 'CE', 'EGRESO', 1, 1, 1, 1)");
  c.execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
      "nconc_cta) VALUES (1, 99, 'NETO', 'NETO', '+', '250505')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) SELECT 100000 + seq, "
      "0, '13', CONCAT('EMPLEADO ', seq) FROM seq_1_to_" +
      std::to_string(kEmpleados));
  c.execute(
      "INSERT INTO nom_liqempl_cab (cab_id, empresa, cab_ano, cab_frecuencia, cab_periodo, "
      "cab_fecha) VALUES (1, 1, 2025, 'Mensual', 3, '2025-03-31')");
  c.execute(
      "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_suc, det_cenc, det_conc, det_tmov, "
      "det_valtot) SELECT 1, 100000 + seq, '', '10', 99, 'T', 1000000 + seq FROM seq_1_to_" +
      std::to_string(kEmpleados));
  // One posting's rows, kept as the baseline's statements.
  {
    data::Transaction tx(c);
    payroll::contabilizarPago(tx, 1, 1, "CE", "111005", "bench");
    tx.commit();
  }
  data::Recordset k(c,
                    "SELECT CONCAT('INSERT INTO movctb_cab_2025 (empresa, mov_origen, mov_tipo, "
                    "mov_num, mov_fec, mov_origen_id, mov_concepto) VALUES (1, ''nompg'', ''CE'', "
                    "''2'', ''2025-03-31'', 1, ', QUOTE(mov_concepto), ')') FROM movctb_cab_2025");
  cabecera = k[0].str();
  data::Recordset rs(c,
                     "SELECT CONCAT('(@mov,', lmov_orden, ',', QUOTE(lmov_cta), ',', lmov_ter, "
                     "',', QUOTE(lmov_cen), ',', QUOTE(lmov_concepto), ',', lmov_debito, ',', "
                     "lmov_credito, ')') FROM movctb_det_2025 ORDER BY lmov_orden");
  std::string lote;
  int n = 0;
  for (; !rs.eof(); rs.moveNext()) {
    if (n % 500 != 0) lote += ',';
    lote += rs[0].str();
    if (++n % 500 == 0) lotes.push_back(std::move(lote)), lote.clear();
  }
  if (!lote.empty()) lotes.push_back(std::move(lote));
  for (std::string& l : lotes)
    l = "INSERT INTO movctb_det_2025 (mov_id, lmov_orden, lmov_cta, lmov_ter, lmov_cen, "
        "lmov_concepto, lmov_debito, lmov_credito) VALUES " +
        l;
}

void BM_Pago(benchmark::State& state) {
  data::Connection c(bench::connectionText(kDatabase));
  for (auto _ : state) {
    data::Transaction tx(c);
    payroll::contabilizarPago(tx, 1, 1, "CE", "111005", "bench");
    tx.rollback();
  }
  state.counters["empleados"] = kEmpleados;
}

// Posted again after a tenth of the nets changed (every tenth employee's,
// the change laid down with the timer paused): those lines are written
// again, the others stay as stored.
void BM_PagoCambiado(benchmark::State& state) {
  data::Connection c(bench::connectionText(kDatabase));
  for (auto _ : state) {
    state.PauseTiming();
    data::Transaction tx(c);
    c.execute(
        "UPDATE nom_liqempl_det SET det_valtot = det_valtot + 1 WHERE cab_id = 1 AND "
        "det_nitempl % 10 = 0");
    state.ResumeTiming();
    payroll::contabilizarPago(tx, 1, 1, "CE", "111005", "bench");
    state.PauseTiming();
    tx.rollback();
    state.ResumeTiming();
  }
  state.counters["empleados"] = kEmpleados;
}

// The same voucher by batched statements.
void BM_InsercionPorLotes(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m, cabecera);
    bench::rawExecute(m, "SET @mov = LAST_INSERT_ID()");
    for (const std::string& l : lotes) bench::rawExecute(m, l);
    bench::rawExecute(m, "ROLLBACK");
  }
  state.counters["lotes"] = static_cast<double>(lotes.size());
  mysql_close(m);
}

BENCHMARK(BM_InsercionPorLotes)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
BENCHMARK(BM_Pago)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
BENCHMARK(BM_PagoCambiado)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("nomina_pago_bench", setUpDatabase)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* contra =
      "the same voucher rows by batched INSERTs in one transaction (medians, "
      "interleaved)";
  const std::pair<const char*, const char*> medidos[] = {
      {"BM_Pago", "the payment of a settlement of 2,000 employees posted"},
      {"BM_PagoCambiado",
       "the payment of a settlement of 2,000 employees posted again, a tenth of the nets changed"},
  };
  for (const auto& [medido, que] : medidos)
    if (const double r = reporter.ratio(medido, "BM_InsercionPorLotes"))
      bench::informarObjetivo("nomina_pago_bench", que, r, reporter.medians.at(medido).first,
                              reporter.medians.at("BM_InsercionPorLotes").first, contra, 2);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
