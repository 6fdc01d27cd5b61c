// TeskalPOS's "Saldo de Mercancías" per warehouse at the year's end on a
// generated year of 1M inventory lines (bench/bench_pos_inventario.h), through
// the reports form and its data file, against its statement with its values
// written in, read raw and its rows written by hand (goal: 1.3x).
//
//   ./teskal bench pos_saldos_bench
// It creates and drops the database "teskal_bench_pos_saldos".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_pos_inventario.h"
#include "bench/bench_pos_reportes.h"
#include "platform/data/year.h"
#include "reporting/inventario/inventario.h"

namespace {

using namespace teskal;
constexpr const char* kDatabase = "teskal_bench_pos_saldos";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}
void generar() { bench::anioInventarioPos(conexion, kDatabase); }

bench::SesionPos& sesion() {
  static bench::SesionPos x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkposs-" + std::to_string(getpid())),
      "Saldo de Mercancías");
  return x;
}

void BM_Saldos(benchmark::State& s) {
  bench::SesionPos& x = sesion();
  x.f->datePicker("DTPicker1").setValue("2026/12/31");
  for (auto _ : s) {
    x.generar();
    s.PauseTiming();
    x.limpiar();
    s.ResumeTiming();
  }
}

void BM_SaldosRaw(benchmark::State& s) {
  bench::crudoAArchivo(s, conexion(),
                       data::substituteYear(reporting::sentenciaSaldosPuntoDeVenta(), "2026"),
                       {"1", "'2026/12/31'"}, "tkposs");
}

BENCHMARK(BM_Saldos)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaldosRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return bench::medirContraBase(&argc, argv, "pos_saldos_bench", kDatabase, generar, "BM_Saldos",
                                "BM_SaldosRaw", "el saldo de mercancías por bodega de un año",
                                "its statement read raw and written by hand (real time)", 1.3,
                                {"--benchmark_enable_random_interleaving=true"});
}
