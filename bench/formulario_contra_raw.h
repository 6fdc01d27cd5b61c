#pragma once
// What the main of a form's benchmark against its raw baseline does:
// bench::medirContraBase on BM_Formulario and BM_Raw, their repetitions in
// random turns, so a change in the machine's load falls on both sides.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_main.h"

namespace teskal::bench {

// `que` names the work, `contra` the baseline and `objetivo` the target ratio,
// as the lines printed show them, `otras` further baselines; the exit code.
inline int formularioContraRaw(int* argc, char** argv, const char* programa,
                               const std::string& database, void (*setUp)(), const char* que,
                               const char* contra, double objetivo,
                               std::initializer_list<OtraBase> otras = {}) {
  return medirContraBase(argc, argv, programa, database, setUp, "BM_Formulario", "BM_Raw", que,
                         contra, objetivo, {"--benchmark_enable_random_interleaving=true"}, otras);
}

}  // namespace teskal::bench
