// The consolidated inventory statement and the serials in stock on a
// generated year of 1M inventory lines (1,000 products, 5 warehouses,
// purchases and issues; TESKAL_BENCH_LINEAS for fewer) with a serial on every
// tenth line (100,000 serial rows), each run from the reports form as a
// person runs it (its data file written, the report program's stand-in
// started) against its plain grouped statement read raw:
//   - "Juego de Inventarios Consolidado" of the second half of the year,
//     against the lines' opening, debits, credits and closing grouped by
//     product;
//   - "Series disponibles en Inventario" at the year's end, against the
//     serials' units grouped by product, warehouse and serial.
// Goals: within 1.5x each (medians, random turns).
//
//   TESKAL_DB_PORT=<port> ./teskal bench inventario_series_bench
// It creates and drops the database "teskal_bench_inventario_series".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "bench/bench_inventario.h"
#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_inventario_series";

MYSQL* crudo() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

std::size_t leer(const std::string& sql) { return bench::rawReadFirst(crudo(), sql); }

void generar() { bench::generarAnioInventario(kDatabase, true); }

bench::SesionReportes& sesion() {
  static bench::SesionReportes s(
      kDatabase, std::filesystem::temp_directory_path() / ("tkins-" + std::to_string(getpid())));
  return s;
}

void titulo(const std::string& t) {
  bench::SesionReportes& x = sesion();
  bench::elegirTitulo(x, t);
  x.f->datePicker("DTPicker1").setValue("2026/07/01");
  x.f->datePicker("DTPicker2").setValue("2026/12/31");
  for (const char* lista : {"CboFam", "CboGru", "CboSub", "CboProd"}) x.f->combo(lista).select(0);
  x.f->check("ChkGrupos").setValue(1);
  x.f->check("ChkExporta").setValue(0);
  x.f->option("OptCodigo").setValue(true);
}

void correr(benchmark::State& s) { bench::correrInforme(s, sesion()); }

void BM_Juego(benchmark::State& s) {
  titulo("Juego de Inventarios Consolidado");
  correr(s);
}

void BM_SeriesSaldo(benchmark::State& s) {
  titulo("Series disponibles en Inventario");
  sesion().f->datePicker("DTPicker1").setValue("2026/12/31");
  correr(s);
}

constexpr const char* kLineas =
    "FROM movinv_det_2026 d JOIN movinv_cab_2026 c ON c.cab_id = d.cab_id JOIN mae_comprobantes m "
    "ON m.empresa = c.empresa AND m.com_cod = c.cab_tip JOIN mae_productos p ON p.empresa = "
    "c.empresa AND p.art_codigo = d.det_cod WHERE c.empresa = 1 AND c.cab_fec <= '2026-12-31' "
    "AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 AND (m.com_inv "
    "= 1 OR m.com_fac = 1 OR m.com_rem "
    "= 1 OR m.com_not = 1) ";

void BM_JuegoRaw(benchmark::State& s) {
  const std::string sql =
      std::string(
          "SELECT d.det_cod, SUM(IF(c.cab_fec < '2026-07-01', d.det_cantidad, 0)), "
          "SUM(IF(c.cab_fec < '2026-07-01', d.det_total, 0)), "
          "SUM(IF(c.cab_fec >= '2026-07-01' AND d.det_cantidad > 0, d.det_cantidad, 0)), "
          "SUM(IF(c.cab_fec >= '2026-07-01' AND d.det_cantidad > 0, d.det_total, 0)), "
          "SUM(IF(c.cab_fec >= '2026-07-01' AND d.det_cantidad <= 0, d.det_cantidad, 0)), "
          "SUM(IF(c.cab_fec >= '2026-07-01' AND d.det_cantidad <= 0, d.det_total, 0)), "
          "SUM(d.det_cantidad), SUM(d.det_total) ") +
      kLineas + "GROUP BY d.det_cod";
  for (auto _ : s) benchmark::DoNotOptimize(leer(sql));
}

void BM_SeriesSaldoRaw(benchmark::State& s) {
  const std::string sql =
      std::string(
          "SELECT d.det_cod, d.det_bod, s.ser_serie, SUM(SIGN(d.det_cantidad)) "
          "FROM movinv_ser_2026 s JOIN movinv_det_2026 d ON d.det_id = "
          "s.det_id ") +
      std::string(kLineas).substr(std::string("FROM movinv_det_2026 d ").size()) +
      "GROUP BY d.det_cod, d.det_bod, s.ser_serie HAVING "
      "SUM(SIGN(d.det_cantidad)) > 0";
  for (auto _ : s) benchmark::DoNotOptimize(leer(sql));
}

BENCHMARK(BM_Juego)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JuegoRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeriesSaldo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SeriesSaldoRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("inventario_series_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* contra = "its plain grouped statement read raw (real time)";
  for (auto [medido, base, que] :
       {std::tuple{"BM_Juego", "BM_JuegoRaw", "el juego de inventarios consolidado"},
        std::tuple{"BM_SeriesSaldo", "BM_SeriesSaldoRaw", "las series disponibles al corte"}})
    if (const double r = reporter.ratio(medido, base))
      bench::informarObjetivo("inventario_series_bench", que, r, reporter.medians.at(medido).first,
                              reporter.medians.at(base).first, contra, 1.5);
  benchmark::Shutdown();
  sesion().f->close();
  std::filesystem::remove_all(sesion().carpeta);
  bench::borrarBase(bench::target(kDatabase));
  mysql_close(crudo());
  return reporter.failed ? 1 : 0;
}
