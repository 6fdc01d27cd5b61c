// TeskalPOS's "Lista de Precios" over 50,000 products (bench/bench_pos_listados.h),
// through the reports form and its data file, against its statement read raw
// and its rows written by hand (goal: 1.3x).
//
//   ./teskal bench pos_precios_bench
// It creates and drops the database "teskal_bench_pos_precios".
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_main.h"
#include "bench/bench_pos_listados.h"
#include "pos/reportes/listados/listados.h"

namespace {

using namespace teskal;
const bench::ListadoPosBench kBench{"teskal_bench_pos_precios", "Lista de Precios"};

void generar() { kBench.generar(); }

void BM_Listado(benchmark::State& s) { kBench.medir(s); }
void BM_ListadoRaw(benchmark::State& s) {
  kBench.medirRaw(s, pos::reportes::listados::sentenciaPrecios());
}

BENCHMARK(BM_Listado)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListadoRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return bench::medirContraBase(&argc, argv, "pos_precios_bench", kBench.database, generar,
                                "BM_Listado", "BM_ListadoRaw",
                                "la lista de precios del punto de venta",
                                "its statement read raw and written by hand (real time)", 1.3,
                                {"--benchmark_enable_random_interleaving=true"});
}
