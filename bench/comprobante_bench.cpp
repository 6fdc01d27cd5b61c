// Saving a 1,000-line accounting voucher through the voucher writer (every
// line with its control document, every other one with its withholding base,
// numbered from the type's counter, the period checked and the balance
// re-read), beside the same work done with plain client statements in one
// transaction (bench/comprobante_plano.h). Prints the ratio of the medians at
// the end (target: within 1.5x).
//
// Run it against a private server, either the test one:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/dev/bin/comprobante_bench
// or the run command's (./teskal db start: var/db/mysql.sock):
//   ./teskal db start && ./build/dev/bin/comprobante_bench
// (use a Release build: TESKAL_PRESET=ci ./teskal build, then build/ci/bin/comprobante_bench).
// It creates and drops the database "teskal_bench_comprobante".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/comprobante_plano.h"
#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"

namespace {

using namespace teskal;

constexpr int kLineas = 1'000;
constexpr const char* kDatabase = "teskal_bench_comprobante";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox) "
      "VALUES (1, 'CD', 'DIARIO', 1, 1, 1)");
  bench::cuentasDeMovimiento(c, 1, 2026, {"110505", "220505"});
}

// Half the lines debit and half credit, 1,000.00 each.
common::Comprobante comprobante() {
  common::Comprobante k;
  k.empresa = 1;
  k.tipo = "CD";
  k.numerar = true;
  k.fecha = 20260315;
  k.usuario = "bench";
  for (int i = 0; i < kLineas; ++i) {
    common::LineaComprobante l;
    l.cuenta = i % 2 ? "220505" : "110505";
    l.tercero = 800000000 + i;
    l.concepto = "Línea " + std::to_string(i);
    (i % 2 ? l.credito : l.debito) = Decimal::fromString("1000.00");
    l.documento = common::DocumentoControl{"FC", "F-" + std::to_string(i), 20260415};
    if (i % 2 == 0)
      l.base = common::BaseRetencion{Decimal::fromString("1000.00"), Decimal::fromString("2.5")};
    k.lineas.push_back(std::move(l));
  }
  return k;
}

// The same lines for the baseline.
std::vector<bench::LineaPlana> lineasPlanas() {
  std::vector<bench::LineaPlana> out;
  for (int i = 0; i < kLineas; ++i) {
    bench::LineaPlana l;
    l.cuenta = i % 2 ? "220505" : "110505";
    l.tercero = std::to_string(800000000 + i);
    l.concepto = "Línea " + std::to_string(i);
    l.debito = i % 2 ? "0" : "1000.00";
    l.credito = i % 2 ? "1000.00" : "0";
    l.documento = true;
    l.docTipo = "FC";
    l.docNumero = "F-" + std::to_string(i);
    l.docVence = "2026/04/15";
    l.base = i % 2 == 0;
    l.baseValor = "1000.00";
    l.basePorcentaje = "2.5";
    out.push_back(std::move(l));
  }
  return out;
}

void BM_SentenciasPlanas(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  const auto lineas = lineasPlanas();
  for (auto _ : state) {
    try {
      bench::sql(m, "START TRANSACTION");
      benchmark::DoNotOptimize(bench::grabarPlano(m, lineas, "2026/03/15", 3, "bench"));
      bench::sql(m, "COMMIT");
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_Escritor(benchmark::State& state) {
  data::Connection c(connectionText());
  const common::Comprobante k = comprobante();
  for (auto _ : state) {
    common::ComprobanteGrabado g;
    try {
      data::runUnitOfWork(c, [&](data::Transaction& tx) { g = common::grabarComprobante(tx, k); });
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    benchmark::DoNotOptimize(g.id);
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_SentenciasPlanas)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Escritor)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "comprobante_bench", kDatabase, setUpDatabase,
                                "BM_Escritor", "BM_SentenciasPlanas",
                                "un comprobante de 1.000 líneas por el escritor de comprobantes",
                                "plain statements (medians, real time)", 1.5,
                                {"--benchmark_enable_random_interleaving=true"});
}
