#pragma once
// What the document-save benchmarks do: BM_Formulario saves a capture through
// the program's save, BM_Raw writes the same rows by hand; each iteration
// lays its capture down with the timer paused and times the save alone. Their
// main (grabarContraMano, also the line-entry benches') runs the repetitions of
// both in random turns, so a change in the machine's load falls on both, and
// prints the ratio of the medians.
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "platform/data/connection.h"

namespace teskal::bench {

// One side's iterations on a connection of its own: `preparar(c)` untimed,
// then `grabar(c, preparado)` timed. A failure stops the run with its text.
template <class Preparar, class Grabar>
void porVueltas(benchmark::State& state, const std::string& database, Preparar&& preparar,
                Grabar&& grabar) {
  try {
    data::Connection c(connectionText(database));
    for (auto _ : state) {
      state.PauseTiming();
      auto preparado = preparar(c);
      state.ResumeTiming();
      grabar(c, preparado);
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

// The main: BM_Formulario against BM_Raw, their repetitions interleaved.
inline int grabarContraMano(int* argc, char** argv, const char* programa,
                            const std::string& database, void (*setUp)(), const char* que,
                            const char* contra, double objetivo) {
  return medirContraBase(argc, argv, programa, database, setUp, "BM_Formulario", "BM_Raw", que,
                         contra, objetivo, {"--benchmark_enable_random_interleaving=true"});
}

}  // namespace teskal::bench
