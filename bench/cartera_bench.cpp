// The receivables ageing and the annexes by third party and by branch on a
// generated year shaped as the ledger benches make it (600 accounts, 1M lines
// in 360,000 vouchers; TESKAL_BENCH_LINEAS scales it), one line in ten on the
// receivable account 130505 with its control document (20,000 documents),
// every line in one of four branches, each beside its raw baseline:
//   - "Cuentas por Cobrar - Edades" through the reports form, its data file
//     written, against the plain grouped statement of the open documents read
//     raw (goal: 1.5x);
//   - "Anexo al Auxiliar por Tercero-Cuenta" and "... por Sucursal-Cuenta"
//     through the reports form from February, against the plain grouped
//     statement of the same sums read raw (goal: 1.5x).
//
//   ./teskal bench cartera_bench
// It creates and drops the database "teskal_bench_cartera".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_cartera";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

std::size_t leer(const std::string& sql) { return bench::rawReadFirst(conexion(), sql); }

void generar() {
  if (bench::anioYaGenerado(conexion, "movctb_doc_2026")) return;
  bench::anioNuevo(conexion, kDatabase, "^movctb_[a-z]+_2026$");
  const long n = bench::benchLines();
  const long vouchers = n * 36 / 100;
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
      "(1, 'CG', 'General', 1, 'M'), (1, 'RC', 'Recibo', 1, 'M')");
  ejecutar(
      "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'Centro'), "
      "(1, '02', 'Norte'), (1, '03', 'Sur'), (1, '04', 'Occidente')");
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_ter, puc_suc) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
      "SELECT 1, 2026, RPAD(CONCAT(1 + i % 9, LPAD(i, 5, '0')), 20, '0'), CONCAT('Cuenta ', i), "
      "IF(i % 9 IN (1, 2, 3), 'Cre', 'Deb'), 1, 1 FROM n");
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_ter, puc_suc, "
      "puc_tipo_cxc) VALUES (1, 2026, RPAD('130505', 20, '0'), 'Clientes', 'Deb', 1, 1, 1)");
  ejecutar(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
      "SELECT 800000001 + i, CONCAT('Tercero ', i) FROM n");
  ejecutar(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(vouchers) +
      ") SELECT i, 1, IF(i % 3 = 0, 'RC', 'CG'), i, MAKEDATE(2026, 1) + INTERVAL (i * 365 DIV " +
      std::to_string(vouchers + 1) + ") DAY, IF(i % 97 = 0, 'Anulado', 'Activo') FROM n");
  ejecutar(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_concepto, "
      "lmov_debito, lmov_credito) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(n) + ") SELECT 1 + (i - 1) % " + std::to_string(vouchers) +
      ", IF(i % 10 = 0, '130505', CONCAT(1 + (i * 7) % 600 % 9, LPAD((i * 7) % 600, 5, '0'))), "
      "800000001 + (i * 13) % 5000, ELT(1 + i % 4, '01', '02', '03', '04'), 'Movimiento', "
      "IF(i % 2, (i % 1000) * 10, 0), IF(i % 2, 0, (i % 1000) * 7) FROM n");
  // The receivable lines' documents: 20,000, due 30 days after the voucher.
  ejecutar(
      "INSERT INTO movctb_doc_2026 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, "
      "ldoc_vence) SELECT d.mov_id, d.lmov_id, 'FV', d.lmov_id DIV 10 % 20000, c.mov_fec, "
      "c.mov_fec + INTERVAL 30 DAY FROM movctb_det_2026 d JOIN movctb_cab_2026 c ON c.id = "
      "d.mov_id WHERE d.lmov_cta = '130505'");
  ejecutar("ANALYZE TABLE movctb_det_2026, movctb_cab_2026, movctb_doc_2026");
  ejecutar("CALL sp_rehacer_totmes(1, 2026)");
  ejecutar("CALL sp_crear_tablas_anio(2026)");
}

bench::SesionReportes& sesion() {
  static bench::SesionReportes x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkcar-" + std::to_string(getpid())));
  return x;
}

void correr(benchmark::State& s, const char* titulo, const char* desde) {
  bench::SesionReportes& x = sesion();
  x.elegir(titulo);
  x.f->datePicker("DTPicker1").setValue(desde);
  x.f->check("ChkDetallado").setValue(1);
  for (auto _ : s) {
    x.generarSinFallos();
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

void BM_EdadesCxc(benchmark::State& s) { correr(s, "Cuentas por Cobrar - Edades", "2026/12/31"); }

// The open documents, plainly: the receivable lines grouped by account, third
// party and document, their dates and days, zero balances left out.
void BM_EdadesCxcRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas = leer(
        "SELECT d.lmov_cta, d.lmov_ter, o.ldoc_tipdoc, o.ldoc_num, MIN(o.ldoc_fecemi), "
        "MAX(o.ldoc_vence), DATEDIFF('2026-12-31', MIN(o.ldoc_vence)), "
        "SUM(d.lmov_debito - d.lmov_credito) AS saldo FROM movctb_cab_2026 c "
        "JOIN movctb_det_2026 d ON d.mov_id = c.id LEFT JOIN movctb_doc_2026 o ON o.mov_id = "
        "d.mov_id AND o.lmov_id = d.lmov_id JOIN mae_puc k ON k.empresa = c.empresa AND "
        "k.puc_cod = RPAD(d.lmov_cta, 20, '0') AND k.puc_ano = 2026 AND k.puc_tipo_cxc = 1 "
        "WHERE c.empresa = 1 AND c.mov_fec <= '2026-12-31' AND c.mov_estado = 'Activo' "
        "GROUP BY d.lmov_cta, d.lmov_ter, o.ldoc_tipdoc, o.ldoc_num HAVING saldo <> 0 "
        "ORDER BY d.lmov_ter, d.lmov_cta, o.ldoc_tipdoc, o.ldoc_num");
  s.counters["filas"] = static_cast<double>(filas);
}

void BM_AnexoTercero(benchmark::State& s) {
  correr(s, "Anexo al Auxiliar por Tercero-Cuenta", "2026/02/01");
}

void BM_AnexoSucursal(benchmark::State& s) {
  correr(s, "Anexo al Auxiliar por Sucursal-Cuenta", "2026/02/01");
}

// The annex's sums, plainly: opening and period debits and credits per
// account and value by the ledger's rule set (the voucher type's kind),
// grouped once.
std::string anexoRaw(const char* columna) {
  const std::string apertura = "IFNULL(b.com_ctb_mov, 'M') = 'S' OR c.mov_fec < '2026-02-01'";
  return std::string("SELECT d.lmov_cta, d.") + columna + ", SUM(IF(" + apertura +
         ", d.lmov_debito, 0)), SUM(IF(" + apertura + ", d.lmov_credito, 0)), SUM(IF(NOT (" +
         apertura + "), d.lmov_debito, 0)), SUM(IF(NOT (" + apertura +
         "), d.lmov_credito, 0)) FROM movctb_cab_2026 c "
         "JOIN movctb_det_2026 d ON d.mov_id = c.id JOIN mae_puc k ON k.empresa = c.empresa AND "
         "k.puc_ano = 2026 AND k.puc_cod = RPAD(d.lmov_cta, 20, '0') LEFT JOIN mae_comprobantes b "
         "ON b.empresa = c.empresa AND b.com_cod = c.mov_tipo WHERE c.empresa = 1 AND "
         "c.mov_estado = 'Activo' AND c.mov_fec <= '2026-12-31' GROUP BY d.lmov_cta, d." +
         columna + " ORDER BY d." + columna + ", d.lmov_cta";
}

void BM_AnexoTerceroRaw(benchmark::State& s) {
  for (auto _ : s) leer(anexoRaw("lmov_ter"));
}

void BM_AnexoSucursalRaw(benchmark::State& s) {
  for (auto _ : s) leer(anexoRaw("lmov_suc"));
}

BENCHMARK(BM_EdadesCxc)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EdadesCxcRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnexoTercero)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnexoTerceroRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnexoSucursal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AnexoSucursalRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the reports form needs no display
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("cartera_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Par {
    const char* medido;
    const char* base;
    std::string que;
  };
  for (const Par& p :
       {Par{"BM_EdadesCxc", "BM_EdadesCxcRaw",
            bench::unir({"las edades de cartera (", bench::lineas(bench::benchLines() / 10), ")"})},
        Par{"BM_AnexoTercero", "BM_AnexoTerceroRaw",
            bench::unir(
                {"el anexo por tercero-cuenta (", bench::lineas(bench::benchLines()), ")"})},
        Par{"BM_AnexoSucursal", "BM_AnexoSucursalRaw",
            bench::unir(
                {"el anexo por sucursal-cuenta (", bench::lineas(bench::benchLines()), ")"})}})
    if (const double r = reporter.ratio(p.medido, p.base))
      bench::informarObjetivo("cartera_bench", p.que, r, reporter.medians.at(p.medido).first,
                              reporter.medians.at(p.base).first,
                              "the plain grouped statement read raw (real time)", 1.5);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
