#pragma once
// What the main of a form's benchmark against its raw baseline does:
// bench::medirContraBase on BM_Formulario and BM_Raw.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_main.h"

namespace teskal::bench {

// `que` names the work and `contra` the baseline with its target, as the line
// printed shows them; the exit code.
inline int formularioContraRaw(int* argc, char** argv, const char* programa,
                               const std::string& database, void (*setUp)(), const char* que,
                               const char* contra) {
  return medirContraBase(argc, argv, programa, database, setUp, "BM_Formulario", "BM_Raw", que,
                         contra);
}

}  // namespace teskal::bench
