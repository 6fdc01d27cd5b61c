// The grid model with 100,000 rows: filling it row by row as the list forms
// do (count + 1, then each cell), sorting it by a numeric column and emptying
// it. Run by hand: ./build/ci/bin/forms_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "bench/bench_main.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal::forms;

constexpr int kRows = 100000;

std::shared_ptr<Form> gridForm(headless::Headless& h) {
  auto f = std::make_shared<Form>("FRMBENCH");
  f->add<Grid>("TABMOV", {0, 0, 800, 600}).setCols(16);
  h.show(f);
  return f;
}

void fill(Grid& g) {
  g.setRows(1);
  for (int r = 1; r <= kRows; ++r) {
    g.setRows(g.rows() + 1);
    g.setTextMatrix(r, 0, std::to_string((r * 7919) % kRows));
    g.setTextMatrix(r, 1, "Compañía de prueba número " + std::to_string(r));
    g.setTextMatrix(r, 2, "900123456");
    g.setTextMatrix(r, 3, "1234567.89");
  }
}

void BM_FillRowByRow(benchmark::State& state) {
  headless::Headless h;
  auto f = gridForm(h);
  for (auto _ : state) fill(f->grid("TABMOV"));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FillRowByRow)->Unit(benchmark::kMillisecond);

void BM_SortNumericColumn(benchmark::State& state) {
  headless::Headless h;
  auto f = gridForm(h);
  Grid& g = f->grid("TABMOV");
  for (auto _ : state) {
    state.PauseTiming();
    fill(g);
    state.ResumeTiming();
    g.sort(0);
  }
}
BENCHMARK(BM_SortNumericColumn)->Unit(benchmark::kMillisecond);

void BM_FormatColumn(benchmark::State& state) {
  headless::Headless h;
  auto f = gridForm(h);
  Grid& g = f->grid("TABMOV");
  fill(g);
  g.setColFormat(3, "#,##0.00");
  for (auto _ : state)
    for (int r = 1; r <= kRows; ++r) benchmark::DoNotOptimize(g.displayText(r, 3));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FormatColumn)->Unit(benchmark::kMillisecond);

}  // namespace

// The grid model's own times: no baseline does the same work, so no target;
// each is said with its median.
int main(int argc, char** argv) {
  teskal::bench::initialize(&argc, argv);
  teskal::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [nombre, que] :
       {std::pair{"BM_FillRowByRow", "la grilla llenada fila a fila con 100.000 filas"},
        std::pair{"BM_SortNumericColumn", "la grilla de 100.000 filas ordenada por un número"},
        std::pair{"BM_FormatColumn", "una columna de 100.000 filas con su formato"}})
    if (const auto t = reporter.medians.find(nombre); t != reporter.medians.end()) {
      char porque[96];
      std::snprintf(porque, sizeof porque, "no baseline does the same work: %.3g ms",
                    t->second.first);
      teskal::bench::informarSinObjetivo("forms_bench", que, porque);
    }
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
