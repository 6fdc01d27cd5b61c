#pragma once
// What the main of a form's benchmark against its raw baseline does: the
// flags read, the database laid down by `setUp`, BM_Formulario and BM_Raw run, the ratio
// of their median real times and both client CPU times printed, the database
// dropped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/schema.h"

namespace teskal::bench {

// `que` names the work and `contra` the baseline with its target, as the line
// printed shows them; the exit code.
inline int formularioContraRaw(int* argc, char** argv, const char* programa,
                               const std::string& database, void (*setUp)(), const char* que,
                               const char* contra) {
  initialize(argc, argv);
  if (!preparar(programa, setUp)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  if (t.count("BM_Formulario") && t.count("BM_Raw"))
    std::printf("%s %.2fx %s; client CPU %.1f ms against %.1f ms\n", que,
                t.at("BM_Formulario").first / t.at("BM_Raw").first, contra,
                t.at("BM_Formulario").second, t.at("BM_Raw").second);
  schema::dropDatabase(target(database));
  benchmark::Shutdown();
  return 0;
}

}  // namespace teskal::bench
