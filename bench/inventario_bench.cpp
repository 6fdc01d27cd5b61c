// The inventory reports on a generated year of 1M inventory lines (1,000
// products in families, 5 warehouses, purchases and issues, 100,000 headers;
// TESKAL_BENCH_LINEAS for fewer), each run from the reports form as a person
// runs it (its data file written, the report program's stand-in started)
// against its plain grouped statement read raw:
//   - "Saldo de Mercancías" per warehouse and consolidated, against the
//     lines' sums grouped by warehouse and product (by product);
//   - "Auxiliar - Kárdex" of every product of warehouse 1 for the year,
//     against the warehouse's lines in the card's order with the names it
//     prints and each product's opening and closing by a plain GROUP BY;
//   - "Productos bajo saldo Mínimo", against the grouped sums with the
//     minimum's HAVING.
// Goals: within 1.5x each (medians, random turns).
//
//   TESKAL_DB_PORT=<port> ./teskal bench inventario_bench
// It creates and drops the database "teskal_bench_inventario"; with
// TESKAL_BENCH_REUSAR=1 it keeps it, and a later run migrates it (the
// routines made again) instead of generating the year anew.
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

constexpr const char* kDatabase = "teskal_bench_inventario";

MYSQL* crudo() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

std::size_t leer(const std::string& sql) { return bench::rawReadFirst(crudo(), sql); }

bool reusar() { return std::getenv("TESKAL_BENCH_REUSAR") != nullptr; }

void generar() {
  if (bench::anioYaGenerado(crudo, "movinv_det_2026", "movinv_det_2026")) {
    bench::migrar(bench::target(kDatabase), {.year = 2026});
    return;
  }
  bench::generarAnioInventario(kDatabase, false);
}

bench::SesionReportes& sesion() {
  static bench::SesionReportes s(
      kDatabase, std::filesystem::temp_directory_path() / ("tkinv-" + std::to_string(getpid())));
  return s;
}

void titulo(const std::string& t) {
  bench::SesionReportes& x = sesion();
  bench::elegirTitulo(x, t);
  x.f->datePicker("DTPicker1").setValue("2026/12/31");
  x.f->combo("CboFam").select(1);
  x.f->check("ChkCero").setValue(0);
  x.f->check("ChkGrupos").setValue(0);
  x.f->check("ChkExporta").setValue(0);
  x.f->option("OptCodigo").setValue(true);
}

void correr(benchmark::State& s) { bench::correrInforme(s, sesion()); }

void BM_Saldos(benchmark::State& s) {
  titulo("Saldo de Mercancías");
  correr(s);
}

void BM_SaldosConsolidado(benchmark::State& s) {
  titulo("Saldo de Mercancías");
  sesion().f->check("ChkDetallado").setValue(1);
  correr(s);
}

void BM_Kardex(benchmark::State& s) {
  titulo("Auxiliar - Kárdex");
  bench::SesionReportes& x = sesion();
  x.f->datePicker("DTPicker1").setValue("2026/01/01");
  x.f->datePicker("DTPicker2").setValue("2026/12/31");
  x.f->combo("CboSuc").select(2);  // 0001 - BODEGA 1
  x.f->combo("CboProd").select(1);
  correr(s);
}

void BM_Minimos(benchmark::State& s) {
  titulo("Productos bajo saldo Mínimo");
  correr(s);
}

constexpr const char* kTablas =
    "FROM movinv_det_2026 d JOIN movinv_cab_2026 c ON c.cab_id = d.cab_id JOIN mae_comprobantes m "
    "ON m.empresa = c.empresa AND m.com_cod = c.cab_tip JOIN mae_productos p ON p.empresa = "
    "c.empresa AND p.art_codigo = d.det_cod ";
constexpr const char* kCondiciones =
    "WHERE c.empresa = 1 AND c.cab_fec <= '2026-12-31' AND c.cab_estado IN ('Activo', 'Retorno', "
    "'Factura') AND p.art_controlex = 1 AND (m.com_inv = 1 OR m.com_fac = 1 OR m.com_rem = 1 OR "
    "m.com_not = 1) ";
const std::string kLineas = std::string(kTablas) + kCondiciones;

void BM_SaldosRaw(benchmark::State& s) {
  const std::string sql = std::string(
                              "SELECT d.det_bod, d.det_cod, SUM(d.det_cantidad) AS saldo, "
                              "SUM(d.det_total - d.det_desc_val) ") +
                          kLineas + "GROUP BY d.det_bod, d.det_cod HAVING saldo <> 0";
  for (auto _ : s) benchmark::DoNotOptimize(leer(sql));
}

void BM_SaldosConsolidadoRaw(benchmark::State& s) {
  const std::string sql = std::string(
                              "SELECT d.det_cod, SUM(d.det_cantidad) AS saldo, "
                              "SUM(d.det_total - d.det_desc_val) ") +
                          kLineas + "GROUP BY d.det_cod HAVING saldo <> 0";
  for (auto _ : s) benchmark::DoNotOptimize(leer(sql));
}

// The card's rows by the plainest statements: the warehouse's lines of the
// period in the card's order with the names it prints (the product, the
// other warehouse of a transfer, the third party), and each product's
// opening and closing by one plain GROUP BY.
void BM_KardexRaw(benchmark::State& s) {
  const std::string lineas =
      std::string(
          "SELECT c.cab_tip, c.cab_num, c.cab_fec, c.cab_bod2, b.nombre, c.cab_nit, t.TER_NOMBRE, "
          "d.det_cod, p.art_nombre, d.det_bod, d.det_cantidad, d.det_cosuni, "
          "d.det_total - d.det_desc_val ") +
      kTablas +
      "LEFT JOIN mae_bodegas b ON b.empresa = c.empresa AND b.cod = c.cab_bod2 LEFT JOIN "
      "mae_terceros t ON t.TER_NIT = c.cab_nit " +
      kCondiciones +
      "AND d.det_bod = 1 AND c.cab_fec >= '2026-01-01' ORDER BY d.det_cod, c.cab_fec, d.det_id";
  const std::string saldos =
      std::string(
          "SELECT d.det_cod, SUM(IF(c.cab_fec < '2026-01-01', d.det_cantidad, 0)), "
          "SUM(IF(c.cab_fec < '2026-01-01', d.det_total - d.det_desc_val, 0)), "
          "SUM(d.det_cantidad), SUM(d.det_total - d.det_desc_val) ") +
      kLineas + "AND d.det_bod = 1 GROUP BY d.det_cod";
  for (auto _ : s) benchmark::DoNotOptimize(leer(lineas) + leer(saldos));
}

void BM_MinimosRaw(benchmark::State& s) {
  const std::string sql =
      std::string(
          "SELECT d.det_bod, d.det_cod, MAX(p.art_can_min) AS minimo, SUM(d.det_cantidad) ") +
      kLineas +
      "AND p.art_can_min > 0 AND c.cab_estado = 'Activo' GROUP BY d.det_bod, d.det_cod "
      "HAVING SUM(d.det_cantidad) <= minimo";
  for (auto _ : s) benchmark::DoNotOptimize(leer(sql));
}

BENCHMARK(BM_Saldos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaldosRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaldosConsolidado)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaldosConsolidadoRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kardex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KardexRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Minimos)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MinimosRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("inventario_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* contra = "its plain grouped statement read raw (real time)";
  const char* contraKardex =
      "its lines with the names it prints and each product's opening and closing by a plain "
      "GROUP BY, read raw (real time)";
  for (auto [medido, base, que, frente] :
       {std::tuple{"BM_Saldos", "BM_SaldosRaw", "el saldo de mercancías por bodega", contra},
        std::tuple{"BM_SaldosConsolidado", "BM_SaldosConsolidadoRaw",
                   "el saldo de mercancías consolidado", contra},
        std::tuple{"BM_Kardex", "BM_KardexRaw", "el kárdex de los productos de una bodega",
                   contraKardex},
        std::tuple{"BM_Minimos", "BM_MinimosRaw", "los productos bajo su mínimo", contra}})
    if (const double r = reporter.ratio(medido, base))
      bench::informarObjetivo("inventario_bench", que, r, reporter.medians.at(medido).first,
                              reporter.medians.at(base).first, frente, 1.5);
  benchmark::Shutdown();
  sesion().f->close();
  std::filesystem::remove_all(sesion().carpeta);
  if (!reusar()) bench::borrarBase(bench::target(kDatabase));
  mysql_close(crudo());
  return reporter.failed ? 1 : 0;
}
