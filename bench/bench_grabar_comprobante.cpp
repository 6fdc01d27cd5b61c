// Saving a 1,000-line capture of the voucher form: its work rows read back
// and stored as the voucher (every line with its control document, every
// other one with its withholding base, numbered from the type's counter, the
// period checked, the balance re-read, the work rows removed), beside the
// same voucher rows inserted with plain client statements in one transaction.
// The work rows are laid down again before each run, outside the timing.
// Prints the ratio at the end (target: within 1.5x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_grabar_comprobante
// or, with the run command's server: ./teskal db start && ./build/ci/bin/bench_grabar_comprobante
// It creates and drops the database "teskal_bench_grabar".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_server.h"
#include "ledger/grabar_captura.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"

namespace {

using namespace teskal;

constexpr int kLineas = 1'000;
constexpr const char* kDatabase = "teskal_bench_grabar";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  schema::dropDatabase(t);
  schema::migrate(t, std::string(TESKAL_SOURCE_DIR) + "/db");
  data::Connection c(connectionText());
  c.execute("CALL sp_crear_tablas_anio(2026)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox) "
      "VALUES (1, 'CD', 'DIARIO', 1, 1, 1)");
}

// A capture of 1,000 lines, half debits and half credits of 1,000.00.
std::int64_t capturar(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
      "VALUES (1, 'conta', 'bench', 'CD', '2026-03-15')");
  const auto id = static_cast<std::int64_t>(c.lastIdentity());
  std::vector<data::Value> v;
  for (int i = 0; i < kLineas; ++i)
    for (data::Value x :
         {data::Value(id), data::Value(i % 2 ? "220505" : "110505"), data::Value(800000000 + i),
          data::Value("Línea " + std::to_string(i)), data::Value(i % 2 ? "0" : "1000.00"),
          data::Value(i % 2 ? "1000.00" : "0"), data::Value(1), data::Value("FC"),
          data::Value("F-" + std::to_string(i)), data::Value("2026-04-15"),
          data::Value(i % 2 ? 0 : 1), data::Value(i % 2 ? "0" : "1000.00"),
          data::Value(i % 2 ? "0" : "2.5")})
      v.push_back(std::move(x));
  c.insertRows("tmp_detalle",
               {"tmp_id", "tmp_cta", "tmp_nit", "tmp_comenta", "tmp_debito", "tmp_credito",
                "tmp_si_ldoc", "tmp_doc_tipdoc", "tmp_doc_num", "tmp_doc_fec", "tmp_si_lbas",
                "tmp_bas_base", "tmp_bas_por"},
               v);
  return id;
}

void query(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
}

void BM_SentenciasPlanas(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    query(m, "START TRANSACTION");
    query(m,
          "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
          "crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (1, 'conta', 'CD', "
          "'PLANO', '2026/03/15', NOW(), 'bench', NOW(), 'bench')");
    const std::string id = std::to_string(mysql_insert_id(m));
    for (int i = 0; i < kLineas; ++i) {
      const std::string n = std::to_string(i);
      query(m,
            "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, "
            "lmov_proy, lmov_concepto, lmov_debito, lmov_credito, lmov_orden, crea_fecha, "
            "crea_usuario, modif_fecha, modif_usuario) VALUES (" +
                id + ", '" + (i % 2 ? "220505" : "110505") + "', " + std::to_string(800000000 + i) +
                ", '', '', '', 'Línea " + n + "', " + (i % 2 ? "0, 1000.00" : "1000.00, 0") + ", " +
                std::to_string(i + 1) + ", NOW(), 'bench', NOW(), 'bench')");
      const std::string linea = std::to_string(mysql_insert_id(m));
      query(m,
            "INSERT INTO movctb_doc_2026 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
            "ldoc_fecemi) VALUES (" +
                id + ", " + linea + ", 'FC', 'F-" + n + "', '2026/04/15', '2026/03/15')");
      if (i % 2 == 0)
        query(m, "INSERT INTO movctb_bas_2026 (mov_id, lmov_id, lbas_base, lbas_por) VALUES (" +
                     id + ", " + linea + ", 1000.00, 2.5)");
    }
    query(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_GrabarCaptura(benchmark::State& state) {
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    ledger::CapturaContable k;
    k.tmpId = capturar(c);
    k.empresa = 1;
    k.usuario = "bench";
    k.tipo = "CD";
    k.numerar = true;
    k.fecha = 20260315;
    state.ResumeTiming();
    common::ComprobanteGrabado g;
    try {
      data::runUnitOfWork(c, [&](data::Transaction& tx) { g = ledger::grabarCaptura(tx, k); });
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    benchmark::DoNotOptimize(g.id);
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_SentenciasPlanas)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_GrabarCaptura)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
        times[r.run_name.function_name] = r.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  try {
    setUpDatabase();
  } catch (const std::exception& e) {
    std::fprintf(stderr,
                 "bench_grabar_comprobante: no se pudo preparar la base de datos (%s): %s\n",
                 bench::socketPath().c_str(), e.what());
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.times;
  if (t.count("BM_GrabarCaptura") && t.count("BM_SentenciasPlanas"))
    std::printf("%-16s %.2fx plain statements (real time)\n", "BM_GrabarCaptura",
                t.at("BM_GrabarCaptura") / t.at("BM_SentenciasPlanas"));
  schema::Target target = bench::target(kDatabase);
  schema::dropDatabase(target);
  return 0;
}
