// The tax reports on a generated year shaped as the ledger benches make it
// (600 accounts, 1M lines in 360,000 vouchers; TESKAL_BENCH_LINEAS scales
// it), one line in ten on the income withholding account 236540 with its
// base and rate, 5,000 third parties, each beside its raw baseline:
//   - "Certificados de R/Fte" (income) for the year through the reports form,
//     its data file written, against the plain statement of the kind's lines
//     with their bases and third parties read raw (goal: 1.5x);
//   - format 1001 as the company keeps it (services' debits and the
//     withholding's credits per third party) against the plain grouped
//     statement of the same sums read raw (goal: 1.5x);
//   - "Libro Diario por Comprobante" of the year against the plain grouped
//     statement of the kept monthly totals it reads, per type and account,
//     read raw (goal: 1.5x); the scan of the lines beside it.
//
//   ./teskal bench impuestos_bench
// It creates and drops the database "teskal_bench_impuestos".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_impuestos";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

std::size_t leer(const std::string& sql) { return bench::rawReadFirst(conexion(), sql); }

void generar() {
  if (bench::anioYaGenerado(conexion, "movctb_bas_2026")) return;
  bench::anioNuevo(conexion, kDatabase, "^movctb_[a-z]+_2026$");
  const long n = bench::benchLines();
  const long vouchers = n * 36 / 100;
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
      "(1, 'CG', 'General', 1, 'M'), (1, 'CE', 'Egreso', 1, 'M')");
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_ter) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
      "SELECT 1, 2026, RPAD(CONCAT(1 + i % 9, LPAD(i, 5, '0')), 20, '0'), CONCAT('Cuenta ', i), "
      "IF(i % 9 IN (1, 2, 3), 'Cre', 'Deb'), 1 FROM n");
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_ter, puc_tipoimp) "
      "VALUES (1, 2026, RPAD('236540', 20, '0'), 'Retención compras', 'Cre', 1, '06')");
  ejecutar(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
      "SELECT 800000001 + i, CONCAT('Tercero ', i) FROM n");
  ejecutar(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(vouchers) +
      ") SELECT i, 1, IF(i % 3 = 0, 'CE', 'CG'), i, MAKEDATE(2026, 1) + INTERVAL (i * 365 DIV " +
      std::to_string(vouchers + 1) + ") DAY, IF(i % 97 = 0, 'Anulado', 'Activo') FROM n");
  ejecutar(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, "
      "lmov_credito) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(n) + ") SELECT 1 + (i - 1) % " + std::to_string(vouchers) +
      ", IF(i % 10 = 0, '236540', CONCAT(1 + (i * 7) % 600 % 9, LPAD((i * 7) % 600, 5, '0'))), "
      "800000001 + (i * 13) % 5000, 'Movimiento', "
      "IF(i % 10 = 0, 0, IF(i % 2, (i % 1000) * 10, 0)), "
      "IF(i % 10 = 0, (i % 1000) * 25 DIV 10, IF(i % 2, 0, (i % 1000) * 7)) FROM n");
  ejecutar(
      "INSERT INTO movctb_bas_2026 (mov_id, lmov_id, lbas_base, lbas_por) SELECT mov_id, "
      "lmov_id, lmov_credito * 40, 2.5 FROM movctb_det_2026 WHERE lmov_cta = '236540'");
  // Format 1001: the services of class 5 paid, and the withholding, per third party.
  ejecutar(
      "INSERT INTO mae_trib_cab (empresa, trib_id, trib_formato, trib_version, trib_ano, "
      "trib_nombre) VALUES (1, 1, '1001', '10', 2026, 'Pagos')");
  ejecutar("INSERT INTO mae_trib_det (trib_id, dtrib_id, dtrib_renglon) VALUES (1, 1, '5004')");
  ejecutar(
      "INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval) "
      "VALUES (1, '5', '5', 'Débitos', '1'), (1, '236540', '236540', 'Créditos', '5')");
  ejecutar("ANALYZE TABLE movctb_det_2026, movctb_cab_2026, movctb_bas_2026");
  ejecutar("CALL sp_rehacer_totmes(1, 2026)");
  ejecutar("CALL sp_crear_tablas_anio(2026)");
}

bench::SesionReportes& sesion() {
  static bench::SesionReportes x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkimp-" + std::to_string(getpid())));
  return x;
}

void correr(benchmark::State& s, const char* titulo, const char* lista, const char* entrada) {
  bench::SesionReportes& x = sesion();
  x.elegir(titulo);
  x.f->datePicker("DTPicker1").setValue("2026/01/01");
  x.f->datePicker("DTPicker2").setValue("2026/12/31");
  if (lista) {
    auto& c = x.f->combo(lista);
    for (int i = 1; i <= c.listCount(); ++i)
      if (c.item(i).rfind(entrada, 0) == 0) c.select(i);
  }
  for (auto _ : s) {
    x.generarSinFallos();
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

void BM_Certificados(benchmark::State& s) {
  correr(s, "Certificados de R/Fte", "CboTipCer", "Renta");
}

// The kind's lines, plainly: the account's lines of the year with their
// bases and third parties, by third party and account.
void BM_CertificadosRaw(benchmark::State& s) {
  for (auto _ : s)
    leer(
        "SELECT d.lmov_cta, p.puc_nom, d.lmov_ter, t.TER_DV, t.TER_NOMBRE, b.lbas_base, "
        "b.lbas_por, d.lmov_credito - d.lmov_debito FROM movctb_det_2026 d JOIN movctb_cab_2026 "
        "c ON c.id = d.mov_id JOIN mae_puc p ON p.empresa = 1 AND p.puc_ano = 2026 AND "
        "p.puc_cod = RPAD(d.lmov_cta, 20, '0') AND p.puc_tipoimp = '06' LEFT JOIN "
        "movctb_bas_2026 b ON b.mov_id = d.mov_id AND b.lmov_id = d.lmov_id LEFT JOIN "
        "mae_terceros t ON t.TER_NIT = d.lmov_ter WHERE d.lmov_cta = '236540' AND c.empresa = 1 "
        "AND c.mov_estado = 'Activo' AND c.mov_fec BETWEEN '2026-01-01' AND '2026-12-31' "
        "ORDER BY d.lmov_ter, d.lmov_cta, c.mov_fec, d.lmov_id");
}

void BM_Formato1001(benchmark::State& s) {
  correr(s, "Formularios/Formatos Tributarios", "CboTipoCom", "1001 ");
}

// The format's sums, plainly: per third party the class 5 debits and the
// withholding's credits of the year, grouped once.
void BM_Formato1001Raw(benchmark::State& s) {
  for (auto _ : s)
    leer(
        "SELECT d.lmov_ter, SUM(IF(d.lmov_cta LIKE '5%', d.lmov_debito, 0)), "
        "SUM(IF(d.lmov_cta = '236540', d.lmov_credito, 0)), MAX(t.TER_NOMBRE) FROM "
        "movctb_det_2026 d JOIN movctb_cab_2026 c ON c.id = d.mov_id LEFT JOIN mae_terceros t "
        "ON t.TER_NIT = d.lmov_ter WHERE (d.lmov_cta LIKE '5%' OR d.lmov_cta = '236540') AND "
        "c.empresa = 1 AND c.mov_estado = 'Activo' AND c.mov_fec BETWEEN '2026-01-01' AND "
        "'2026-12-31' GROUP BY d.lmov_ter ORDER BY d.lmov_ter");
}

void BM_DiarioComprobante(benchmark::State& s) {
  correr(s, "Libro Diario por Comprobante", nullptr, nullptr);
}

// The book's sums from what the report reads, plainly: the year's kept
// monthly totals per type and account, the opening types out, with the
// type's and the account's names.
void BM_DiarioComprobanteTotalesRaw(benchmark::State& s) {
  for (auto _ : s)
    leer(
        "SELECT t.mov_tipo, IFNULL(MAX(c.com_nom), ''), t.cuenta, IFNULL(MAX(p.puc_nom), ''), "
        "SUM(t.debito), SUM(t.credito) FROM movctb_totmes_2026 t LEFT JOIN mae_comprobantes c ON "
        "c.empresa = 1 AND c.com_cod = t.mov_tipo LEFT JOIN mae_puc p ON p.empresa = 1 AND "
        "p.puc_ano = 2026 AND p.puc_cod = RPAD(t.cuenta, 20, '0') WHERE t.empresa = 1 AND "
        "t.lineas > 0 AND IFNULL(c.com_ctb_mov, 'M') <> 'S' GROUP BY t.mov_tipo, t.cuenta "
        "ORDER BY t.mov_tipo, t.cuenta");
}

// The same sums by a scan of the year's lines per type and account, beside.
void BM_DiarioComprobanteRaw(benchmark::State& s) {
  for (auto _ : s)
    leer(
        "SELECT c.mov_tipo, d.lmov_cta, SUM(d.lmov_debito), SUM(d.lmov_credito) FROM "
        "movctb_cab_2026 c JOIN movctb_det_2026 d ON d.mov_id = c.id WHERE c.empresa = 1 AND "
        "c.mov_estado = 'Activo' AND c.mov_fec BETWEEN '2026-01-01' AND '2026-12-31' "
        "GROUP BY c.mov_tipo, d.lmov_cta ORDER BY c.mov_tipo, d.lmov_cta");
}

BENCHMARK(BM_Certificados)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CertificadosRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Formato1001)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Formato1001Raw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DiarioComprobante)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DiarioComprobanteRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DiarioComprobanteTotalesRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the reports form needs no display
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("impuestos_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Par {
    const char* medido;
    const char* base;
    std::string que;
    const char* contra;
  };
  const char* llano = "the plain statement read raw (real time)";
  const std::string diario = bench::unir(
      {"el libro diario por comprobante del año (", bench::lineas(bench::benchLines()), ")"});
  for (const Par& p :
       {Par{"BM_Certificados", "BM_CertificadosRaw",
            bench::unir(
                {"los certificados de renta del año (", bench::lineas(bench::benchLines()), ")"}),
            llano},
        Par{"BM_Formato1001", "BM_Formato1001Raw",
            bench::unir({"el formato 1001 del año (", bench::lineas(bench::benchLines()), ")"}),
            llano},
        Par{"BM_DiarioComprobante", "BM_DiarioComprobanteTotalesRaw", diario,
            "the plain grouped statement over the kept monthly totals it reads, read raw (real "
            "time)"},
        Par{"BM_DiarioComprobante", "BM_DiarioComprobanteRaw", diario,
            "the plain grouped statement scanning every line, read raw (real time)"}})
    if (const double r = reporter.ratio(p.medido, p.base))
      bench::informarObjetivo("impuestos_bench", p.que, r, reporter.medians.at(p.medido).first,
                              reporter.medians.at(p.base).first, p.contra, 1.5);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
