// TeskalPOS's "Auxiliar - Kárdex" of warehouse 1 for March on a generated
// year of 1M inventory lines (bench/bench_pos_inventario.h), through the
// reports form and its data file, against its statement with its values
// written in, read raw and its rows written by hand (goal: 1.3x).
//
//   ./teskal bench pos_kardex_bench
// It creates and drops the database "teskal_bench_pos_kardex".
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
constexpr const char* kDatabase = "teskal_bench_pos_kardex";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}
void generar() { bench::anioInventarioPos(conexion, kDatabase); }

bench::SesionPos& sesion() {
  static bench::SesionPos x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkposk-" + std::to_string(getpid())),
      "Auxiliar - Kárdex");
  return x;
}

void BM_Kardex(benchmark::State& s) {
  bench::SesionPos& x = sesion();
  forms::headless::chooseIndex(*x.f, "CboSuc", x.f->combo("CboSuc").find("0001 - Principal"));
  for (auto _ : s) {
    x.generar();
    s.PauseTiming();
    x.limpiar();
    s.ResumeTiming();
  }
}

// Per part: its date column (opening, closing), the company, its dates, the warehouse.
void BM_KardexRaw(benchmark::State& s) {
  bench::crudoAArchivo(s, conexion(),
                       data::substituteYear(reporting::sentenciaKardexPuntoDeVenta(), "2026"),
                       {"'2026/01/01'", "1", "'2026/03/01'", "1", "1", "'2026/03/01'",
                        "'2026/03/31'", "1", "'2026/03/31'", "1", "'2026/03/31'", "1"},
                       "tkposk");
}

BENCHMARK(BM_Kardex)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KardexRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return bench::medirContraBase(&argc, argv, "pos_kardex_bench", kDatabase, generar, "BM_Kardex",
                                "BM_KardexRaw", "el kárdex de una bodega en un mes",
                                "its statement read raw and written by hand (real time)", 1.3,
                                {"--benchmark_enable_random_interleaving=true"});
}
