// The invoice summaries on a generated year of sales: 1M sale lines in
// 300,000 invoices (TESKAL_BENCH_LINEAS scales it), each with its accounting
// voucher (subtotal, VAT and receivable lines, a discount on one in five)
// and one or two payment rows. March's "Resumen de Facturación" and "Resumen
// de Facturas con Vendedor" through the reports form, their data files
// written, each against its plain statement read raw (goal: 1.5x).
//
//   ./teskal bench ventas_facturacion_bench
// It creates and drops the database "teskal_bench_facturacion".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "platform/data/schema.h"
#include "platform/data/year.h"
#include "reporting/ventas/ventas.h"

namespace {

using namespace teskal;
constexpr const char* kDatabase = "teskal_bench_facturacion";

// The static opens on the first call and lasts to the end of the process. generar hands this
// function itself to anioNuevo, not an open connection, so nothing connects to kDatabase before it
// is needed.
MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}
void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

// The order of the inserts matters: the sale values are read from the lines, the vouchers from the
// headers, and the voucher lines from sums over both, so each table must be filled before the one
// that reads it.
void generar() {
  bench::anioNuevo(conexion, kDatabase, "^mov(ctb|inv)_[a-z]+_2026$");
  const long lineas = bench::benchLines();
  // Three invoices for every ten lines, in whole numbers: 1,000,000 lines give 300,000 invoices.
  const long facturas = lineas * 3 / 10;
  const std::string f = std::to_string(facturas);
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
      "(1, 'FV', 'Factura', 1)");
  ejecutar("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) " + bench::serie(5000) +
           "SELECT 800000000 + i, CONCAT('Tercero ', i) FROM n");
  // The dates spread evenly over the year: with 300,000 invoices, number 150,000 falls 182 days
  // after 1 January, on 2 July. Customers run from 800000001 to 800005000, and the forty sellers
  // reuse the first forty of those numbers. One invoice in fifty is voided.
  ejecutar(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
      "cab_ven, cab_estado, cab_suc, cab_zon, crea_usuario) " +
      bench::serie(facturas) + "SELECT i, 1, 'FV', i, MAKEDATE(2026, 1) + INTERVAL (i * 365 DIV " +
      f +
      ") DAY, SEC_TO_TIME(i % 86400), 800000001 + i % 5000, 800000001 + i % 40, "
      "IF(i % 50 = 0, 'Anulado', 'Activo'), '01', ELT(1 + i % 2, 'NORTE', 'SUR'), 'bench' FROM n");
  ejecutar(
      "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_poriva) " +
      bench::serie(lineas) + "SELECT i, 1 + (i - 1) % " + f +
      ", CONCAT('P', i % 500), 1, 1 + i % 5, 19 FROM n");
  // Each unit sells at 1000 with 190 of VAT, which agrees with the 19 stored in det_poriva: a line
  // of 3 units gets 3000 and 570.
  ejecutar(
      "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_cod, ven_cantidad, ven_total, ven_baseimp, "
      "ven_iva_val) SELECT cab_id, det_id, det_cod, det_cantidad, det_cantidad * 1000, "
      "det_cantidad * 1000, det_cantidad * 190 FROM movinv_det_2026");
  // The voucher takes the invoice's cab_id as its own id. The insert of the voucher lines relies
  // on this when it writes cab_id into mov_id.
  ejecutar(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
      "SELECT cab_id, 1, 'FV', cab_num, cab_fec, cab_estado FROM movinv_cab_2026");
  // The voucher's lines from the sale lines' sums.
  ejecutar(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_tiplin, lmov_debito, "
      "lmov_credito) SELECT k.id, k.cta, k.ter, k.tip, k.deb, k.cre FROM ("
      " SELECT v.cab_id AS id, '413595' AS cta, c.cab_nit AS ter, 'ST' AS tip, 0 AS deb,"
      "        SUM(v.ven_total) AS cre FROM movinv_ven_2026 v JOIN movinv_cab_2026 c"
      "        ON c.cab_id = v.cab_id GROUP BY v.cab_id, c.cab_nit"
      " UNION ALL SELECT v.cab_id, '240805', c.cab_nit, 'IV', 0, SUM(v.ven_iva_val)"
      "   FROM movinv_ven_2026 v JOIN movinv_cab_2026 c ON c.cab_id = v.cab_id"
      "  GROUP BY v.cab_id, c.cab_nit"
      " UNION ALL SELECT v.cab_id, '130505', c.cab_nit, 'CXC', SUM(v.ven_total + v.ven_iva_val),"
      "        0 FROM movinv_ven_2026 v JOIN movinv_cab_2026 c ON c.cab_id = v.cab_id"
      "  GROUP BY v.cab_id, c.cab_nit"
      " UNION ALL SELECT cab_id, '417505', cab_nit, 'DS', 100, 0 FROM movinv_cab_2026"
      "  WHERE cab_id % 5 = 0) k");
  // Every invoice gets a cash row and those whose cab_id divides by three a credit row as well.
  // The amounts are fixed and do not follow the invoice's total.
  ejecutar(
      "INSERT INTO movinv_fpg_2026 (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_valor) "
      "SELECT cab_id, 'Contado', '110505', 'Efectivo', 1000 FROM movinv_cab_2026 UNION ALL "
      "SELECT cab_id, 'Credito', '130505', 'Credito', 500 FROM movinv_cab_2026 WHERE cab_id % 3 = "
      "0");
  // Refreshes the optimizer's statistics after the bulk load, so that plans are chosen on the
  // tables' real sizes.
  ejecutar("ANALYZE TABLE movinv_cab_2026, movinv_fpg_2026, movctb_cab_2026, movctb_det_2026");
}

// Both reports share this one session, built on first use. The process id in the folder's name
// keeps two runs at once from writing over each other.
bench::SesionReportes& sesion() {
  static bench::SesionReportes x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkfac-" + std::to_string(getpid())));
  return x;
}

// The report and its dates are chosen before the loop, so only the generation is timed. The span
// must stay the same as kPeriodo, or the report and its baseline would read different months.
void correr(benchmark::State& s, const char* titulo) {
  bench::SesionReportes& x = sesion();
  x.elegir(titulo);
  x.f->datePicker("DTPicker1").setValue("2026/03/01");
  x.f->datePicker("DTPicker2").setValue("2026/03/31");
  for (auto _ : s) {
    x.generarSinFallos();
    // Clearing the written files is kept off the clock.
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

// The report's own statement with its values written in, read raw.
std::string plano(std::string sql) {
  sql = data::substituteYear(sql, "2026");
  // 13 is the length of "c.empresa = ?". The statement must contain that text: otherwise find
  // gives npos and replace throws std::out_of_range.
  sql.replace(sql.find("c.empresa = ?"), 13, "c.empresa = 1");
  return sql;
}
const std::string kPeriodo = " and c.cab_fec between '2026/03/01' and '2026/03/31'";

void BM_Resumen(benchmark::State& s) { correr(s, "Resumen de Facturación"); }
// The statement is built before the loop, so only its reading is timed. The counter shows what the
// last read returned, not a sum over the iterations.
void BM_ResumenRaw(benchmark::State& s) {
  const std::string sql = plano(erp::reports::sentenciaResumen(kPeriodo));
  std::size_t filas = 0;
  for (auto _ : s) filas = bench::rawReadFirst(conexion(), sql);
  s.counters["filas"] = static_cast<double>(filas);
}
void BM_ResumenVen(benchmark::State& s) { correr(s, "Resumen de Facturas con Vendedor"); }
void BM_ResumenVenRaw(benchmark::State& s) {
  const std::string sql = plano(erp::reports::sentenciaResumenVen(kPeriodo));
  std::size_t filas = 0;
  for (auto _ : s) filas = bench::rawReadFirst(conexion(), sql);
  s.counters["filas"] = static_cast<double>(filas);
}

BENCHMARK(BM_Resumen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResumenRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResumenVen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ResumenVenRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the reports form needs no display
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  // A failed preparation ends the run here, before anything is measured.
  if (!bench::preparar("ventas_facturacion_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The names must be those of the registered functions. A ratio of zero counts as false, so that
  // pair goes unreported and medians.at is not reached for it.
  for (const auto& [medido, base, que] :
       {std::tuple{"BM_Resumen", "BM_ResumenRaw", "el resumen de facturación de un mes"},
        std::tuple{"BM_ResumenVen", "BM_ResumenVenRaw", "el resumen de facturas con vendedor"}})
    if (const double r = reporter.ratio(medido, base))
      bench::informarObjetivo("ventas_facturacion_bench", que, r, reporter.medians.at(medido).first,
                              reporter.medians.at(base).first,
                              "the plain statement read raw (real time)", 1.5);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
