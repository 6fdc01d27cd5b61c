// The treasury reports on a generated year shaped as the ledger benches make
// it (600 accounts, 1M lines in 360,000 vouchers; TESKAL_BENCH_LINEAS scales
// it), one bank account holding one line in twenty (50,000), and a year of
// sales documents with two payments each, each beside its raw baseline:
//   - the detailed bank book of that account from February 10 (the opening
//     from January's totals and February's first days, then its lines) read
//     raw, against the plain statement of the same lines read raw (goal: 1.5x);
//   - March's sales closing through the reports form, its data file written,
//     against the plain statement of the closing read raw (goal: 1.5x).
//
//   ./teskal bench tesoreria_bench
// It creates and drops the database "teskal_bench_tesoreria".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "platform/data/schema.h"
#include "reporting/tesoreria/tesoreria.h"

namespace {

using namespace teskal;

// Generates a year of ledger vouchers, bank data and sales documents, then times two treasury
// reports against plain SELECTs over the same tables. The bank book and both baselines run on one
// shared raw connection, while the sales closing is driven through the reports form in a session
// of its own. The data must be complete, with its month totals rebuilt, before the first
// measurement. The medians then give one ratio per report, the database is dropped, and a failure
// noted by the reporter becomes the exit code.
constexpr const char* kDatabase = "teskal_bench_tesoreria";

// Opened by the first call and kept for the whole run. The function itself is also handed to the
// bench helpers in generar(), which can then open the connection when they need it.
MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

// The stored procedure and the plain statements are read through this same call, so the client's
// cost of reading is alike on both sides.
std::size_t leer(const std::string& sql) { return bench::rawReadFirst(conexion(), sql); }

// The ledger benches' year (auxiliares_bench), its payment lines on 111005.
void generar() {
  // When the year is already there none of the inserts run, which keeps the rows from being added
  // a second time.
  if (bench::anioYaGenerado(conexion, "movctb_det_2026")) return;
  // The pattern matches the year's tables of both families, such as movctb_det_2026 and
  // movinv_cab_2026, but not tables of another year.
  bench::anioNuevo(conexion, kDatabase, "^mov(ctb|inv)_[a-z]+_2026$");
  const long n = bench::benchLines();
  // Multiplying before dividing keeps the integer result exact for small scales: 50 lines give 18
  // vouchers, where 50 / 100 * 36 would give 0. A million lines give 360,000 vouchers and 36,000
  // documents.
  const long vouchers = n * 36 / 100;
  const long documentos = n * 36 / 1000;
  // The flags steer the closing: com_rdc brings RC into its second part and com_not would bring NC
  // into its third. The vouchers below are only CE and RC, so the third part finds no rows.
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, com_rdc, "
      "com_cde, com_not) VALUES (1, 'CE', 'Egreso', 1, 'M', 0, 1, 0), "
      "(1, 'RC', 'Recibo', 1, 'M', 1, 0, 0), (1, 'NC', 'Nota', 1, 'M', 0, 0, 1), "
      "(1, 'FV', 'Factura', 0, 'M', 0, 0, 0)");
  // Each code is a first digit 1 + i % 9, then i in five digits, padded with zeros to 20: i = 7
  // gives 800007 and fourteen zeros. The ledger lines build their accounts by the same rule, so
  // each has its row in the chart.
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
      "SELECT 1, 2026, RPAD(CONCAT(1 + i % 9, LPAD(i, 5, '0')), 20, '0'), CONCAT('Cuenta ', i), "
      "IF(i % 9 IN (1, 2, 3), 'Cre', 'Deb') FROM n");
  // The bank account cannot clash with a generated one: 111005 would need i = 11005, and i stops
  // at 599.
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_tipo_banco) "
      "VALUES (1, 2026, RPAD('111005', 20, '0'), RPAD('1122', 20, '0'), 'Banco', 'Aux', 1)");
  // Dividing by vouchers + 1 keeps the last date inside the year: 360,000 * 365 DIV 360,001 is
  // 364, December 31, while dividing by 360,000 would give 365 and fall on January 1 of 2027.
  ejecutar(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(vouchers) +
      ") SELECT i, 1, ELT(1 + i % 3, 'CE', 'RC', 'CE'), i, "
      "MAKEDATE(2026, 1) + INTERVAL (i * 365 DIV " +
      std::to_string(vouchers + 1) + ") DAY, IF(i % 97 = 0, 'Anulado', 'Activo') FROM n");
  ejecutar(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_tiplin, lmov_fpago, "
      "lmov_concepto, lmov_debito, lmov_credito) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(n) + ") SELECT 1 + (i - 1) % " + std::to_string(vouchers) +
      ", IF(i % 20 = 0, '111005', CONCAT(1 + (i * 7) % 600 % 9, LPAD((i * 7) % 600, 5, '0'))), "
      "800000001 + (i * 13) % 5000, IF(i % 20 = 0, 'pag', 'det'), IF(i % 20 = 0, 10, 0), "
      "'Movimiento', IF(i % 2, (i % 1000) * 10, 0), IF(i % 2, 0, (i % 1000) * 10) FROM n");
  // Gives each bank line one bank row, so it must follow the headers and lines it reads. Since
  // those lines are credits, their type comes out as 'CH'. Both ids are stored because the bank
  // book's baseline joins on the pair.
  ejecutar(
      "INSERT INTO movctb_bco_2026 (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec) "
      "SELECT d.mov_id, d.lmov_id, IF(d.lmov_debito > 0, 'CG', 'CH'), d.lmov_id, c.mov_fec "
      "FROM movctb_det_2026 d JOIN movctb_cab_2026 c ON c.id = d.mov_id "
      "WHERE d.lmov_cta = '111005'");
  // The same date rule as for the vouchers, with every 50th document cancelled. All are FV, so the
  // closing's first part has a single document type.
  ejecutar(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, "
      "cab_suc, crea_usuario) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(documentos) +
      ") SELECT i, 1, 'FV', i, MAKEDATE(2026, 1) + INTERVAL (i * 365 DIV " +
      std::to_string(documentos + 1) +
      ") DAY, IF(i % 50 = 0, 'Anulado', 'Activo'), '01', 'bench' FROM n");
  // Each document gets one cash and one credit payment: document 1 has 1001 as 'Tarjeta' and 501
  // as 'Crédito'. The credit row leaves fpg_tipo empty, and the closing labels it 'CxC' from
  // fpg_fpago instead.
  ejecutar(
      "INSERT INTO movinv_fpg_2026 (cab_id, fpg_fpago, fpg_tipo, fpg_valor) "
      "SELECT cab_id, 'Contado', ELT(1 + cab_id % 4, 'Efectivo', 'Tarjeta', 'Cheque', 'Bono'), "
      "1000 + cab_id % 777 FROM movinv_cab_2026 UNION ALL "
      "SELECT cab_id, 'Crédito', '', 500 + cab_id % 333 FROM movinv_cab_2026");
  // The tables were filled in bulk, so their statistics are refreshed before any plan is chosen
  // for the timed reads.
  ejecutar(
      "ANALYZE TABLE movctb_det_2026, movctb_cab_2026, movctb_bco_2026, movinv_cab_2026, "
      "movinv_fpg_2026");
  // The bank book takes its opening from the month totals, so they are rebuilt here, after the
  // last ledger insert. Lines added later would be missing from them.
  ejecutar("CALL sp_rehacer_totmes(1, 2026)");
  ejecutar("CALL sp_crear_tablas_anio(2026)");
}

void BM_LibroBanco(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas = leer("CALL sp_reporte_librobanco(1, '2026/02/10', '2026/12/31', '111005', '     ')");
  s.counters["filas"] = static_cast<double>(filas);
}

// The book's lines, plainly: the account's lines of the period with their bank data.
void BM_LibroBancoRaw(benchmark::State& s) {
  std::size_t filas = 0;
  // The period includes both end dates, as the report's does, and cancelled vouchers are left out.
  // The LEFT JOIN would keep an account line that has no bank row.
  for (auto _ : s)
    filas = leer(
        "SELECT c.mov_tipo, c.mov_num, DATE_FORMAT(c.mov_fec, '%Y/%m/%d'), d.lmov_concepto, "
        "b.lbco_tipo, b.lbco_num, b.lbco_fec, d.lmov_debito - d.lmov_credito "
        "FROM movctb_det_2026 d JOIN movctb_cab_2026 c ON c.id = d.mov_id "
        "LEFT JOIN movctb_bco_2026 b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id "
        "WHERE d.lmov_cta = '111005' AND c.empresa = 1 AND c.mov_estado = 'Activo' "
        "AND c.mov_fec BETWEEN '2026-02-10' AND '2026-12-31' "
        "ORDER BY c.mov_fec, c.mov_tipo, c.mov_num, d.lmov_id");
  s.counters["filas"] = static_cast<double>(filas);
}

// Built on the first call, which BM_CierreMes makes before its loop, so the construction is not
// timed. The process id in the directory name keeps the files of simultaneous runs apart.
bench::SesionReportes& sesion() {
  static bench::SesionReportes x(
      kDatabase, std::filesystem::temp_directory_path() / ("tktes-" + std::to_string(getpid())));
  return x;
}

void BM_CierreMes(benchmark::State& s) {
  bench::SesionReportes& x = sesion();
  // Choosing the report and its dates happens once, outside the timed loop. The dates must stay
  // equal to the March limits written in the raw statement.
  x.elegir("Cierre de Ventas");
  x.f->datePicker("DTPicker1").setValue("2026/03/01");
  x.f->datePicker("DTPicker2").setValue("2026/03/31");
  for (auto _ : s) {
    x.generarSinFallos();
    // Removing the written files is left out of the time, and doing it after each pass makes the
    // next one start without them.
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

// The closing's three parts as the plain statement, read raw.
void BM_CierreMesRaw(benchmark::State& s) {
  // UNION also drops equal rows, and the final ORDER BY sorts the whole by the first part's column
  // names. The generated March gives up to five FV rows, one for each cash type and one for 'CxC',
  // plus the receipts' payments.
  for (auto _ : s)
    leer(
        "SELECT c.cab_tip AS tipo, IF(f.fpg_fpago = 'Crédito', 'CxC', IF(f.fpg_fpago = "
        "'Anticipo', 'Anticipos', f.fpg_tipo)) AS fpg_tipo, SUM(f.fpg_valor) AS total "
        "FROM movinv_fpg_2026 f JOIN movinv_cab_2026 c ON f.cab_id = c.cab_id "
        "WHERE c.empresa = 1 AND c.cab_fec BETWEEN '2026-03-01' AND '2026-03-31' "
        "AND c.cab_estado = 'Activo' GROUP BY c.cab_tip, f.fpg_tipo, f.fpg_fpago UNION "
        "SELECT c.mov_tipo, p.tpago_nombre, SUM(d.lmov_debito) FROM movctb_det_2026 d "
        "JOIN movctb_cab_2026 c ON d.mov_id = c.id LEFT JOIN mae_comprobantes m ON "
        "c.empresa = m.empresa AND c.mov_tipo = m.com_cod LEFT JOIN ref_tipo_pago p ON "
        "d.lmov_fpago = p.tpago_id WHERE c.empresa = 1 AND m.com_rdc = TRUE AND c.mov_fec "
        "BETWEEN '2026-03-01' AND '2026-03-31' AND d.lmov_tiplin = 'pag' AND c.mov_estado = "
        "'Activo' GROUP BY p.tpago_nombre, c.mov_tipo UNION "
        "SELECT c.mov_tipo, CASE MAX(u.puc_tipo_cxc) WHEN TRUE THEN 'CxC' ELSE 'Efectivo' END, "
        "SUM(d.lmov_credito * -1) FROM movctb_det_2026 d JOIN movctb_cab_2026 c ON d.mov_id = "
        "c.id LEFT JOIN mae_comprobantes m ON c.empresa = m.empresa AND c.mov_tipo = m.com_cod "
        "LEFT JOIN mae_puc u ON RPAD(d.lmov_cta, 20, '0') = u.puc_cod AND c.empresa = u.empresa "
        "AND YEAR(c.mov_fec) = u.puc_ano WHERE c.empresa = 1 AND m.com_not = TRUE AND "
        "c.mov_origen = 'dvc' AND c.mov_fec BETWEEN '2026-03-01' AND '2026-03-31' AND "
        "d.lmov_tiplin = 'CXC' AND c.mov_estado = 'Activo' GROUP BY c.mov_tipo, d.lmov_cta "
        "ORDER BY tipo, fpg_tipo");
}

// A fixed count of three replaces the library's own search for a number of iterations, which would
// repeat these long reads more often.
BENCHMARK(BM_LibroBanco)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibroBancoRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CierreMes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CierreMesRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The last argument 0 keeps a platform already set in the environment. This must come before
  // sesion() first builds the form.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the reports form needs no display
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  // If the data cannot be prepared nothing is measured, and the run ends with code 1.
  if (!bench::preparar("tesoreria_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The description is a std::string because one of them is built at run time with the scaled line
  // count, 50,000 at a million lines.
  struct Par {
    const char* medido;
    const char* base;
    std::string que;
    const char* contra;
  };
  for (const Par& p :
       {Par{"BM_LibroBanco", "BM_LibroBancoRaw",
            bench::unir({"el libro de bancos de una cuenta (",
                         bench::lineas(bench::benchLines() / 20), ")"}),
            "the plain statement of the same lines read raw (real time)"},
        Par{"BM_CierreMes", "BM_CierreMesRaw", "el cierre de ventas de un mes, su archivo escrito",
            "the plain statement of the closing read raw (real time)"}})
    if (const double r = reporter.ratio(p.medido, p.base))
      bench::informarObjetivo("tesoreria_bench", p.que, r, reporter.medians.at(p.medido).first,
                              reporter.medians.at(p.base).first, p.contra, 1.5);
  // By now the medians are in the reporter and have been printed, so the data is no longer needed.
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  // Returned only after the cleanup, so a failed measurement also leaves no database behind.
  return reporter.failed ? 1 : 0;
}
