// The grid model with 100,000 rows: filling it row by row as the list forms
// do (count + 1, then each cell), sorting it by a numeric column and emptying
// it. Run by hand: ./build/ci/bin/forms_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

BENCHMARK_MAIN();
