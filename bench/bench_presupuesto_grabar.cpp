// Saving a new budget of 2,000 posting lines as the budget capture form does
// (the header through sp_graba_presupuesto, the lines in batched inserts,
// their ids read back, one unit of work) beside the same header and rows
// inserted by batched prepared statements of 200 rows in one transaction.
// The grid is filled from the account pick's work rows before each run,
// outside the timing. Prints the ratio of the medians (target: 2x or better).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_presupuesto_grabar
// It creates and drops the database "teskal_bench_presup".
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "budget/budget_records.h"
#include "budget/frmpresupbas.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;

constexpr int kLineas = 2000;
constexpr int kLote = 200;
constexpr const char* kDatabase = "teskal_bench_presup";

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES "
      "(80234561, 6, '13', 'PÉREZ CASTRO JUAN')");
  c.execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (80234561, 2)");
}

// The account of line i: a posting account of level 4.
std::string cuenta(int i) { return std::to_string(5100000 + i); }

void BM_Formulario(benchmark::State& state) {
  forms::headless::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  data::Connection c(bench::connectionText(kDatabase));
  for (auto _ : state) {
    state.PauseTiming();
    c.execute("DELETE FROM presup_det");
    c.execute("DELETE FROM presup_cab");
    auto& l = linkageFrmpresup();
    l.modo = "N";
    l.id = 0;
    l.ano = 2026;
    auto f = h.open<budget::FRMPRESUPBAS>();
    const std::string corrida = linkagePucAno().corrida.trimmed();
    c.execute(
        "INSERT INTO tmp_presupuesto (tmpp_corrida, tmpp_empresa, tmpp_ano, tmpp_mskcod, "
        "tmpp_nom, tmpp_cod, tmpp_ma, tmpp_nivel) SELECT ?, 1, 2026, CONCAT('5 1 ', seq), "
        "CONCAT('Cuenta ', seq), RPAD(CONCAT('5', 100000 + seq), 20, '0'), 'Aux', 4 "
        "FROM seq_1_to_" +
            std::to_string(kLineas),
        {corrida});
    f->cargarCuentas();
    auto& g = f->grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      for (int m = budget::FRMPRESUPBAS::kAnual; m <= budget::FRMPRESUPBAS::kDiciembre; ++m)
        g.setValue(r, m, Decimal(m == budget::FRMPRESUPBAS::kAnual ? 1200 : 100));
    f->text("TxtNum").setText("PRESUPUESTO DE PRUEBA");
    f->combo("CboNit").setListIndex(0);
    state.ResumeTiming();
    f->ACTUALIZAR_TABLAS();
    state.PauseTiming();
    if (f->isOpen())
      throw std::runtime_error(h.messages.empty() ? "sin grabar" : h.messages.back().text);
    state.ResumeTiming();
  }
  data::Recordset rs(c, "SELECT COUNT(*) AS n FROM presup_det");
  if (rs["n"].int64() != kLineas) throw std::runtime_error("no se grabaron las líneas");
}

void BM_Raw(benchmark::State& state) {
  data::Connection c(bench::connectionText(kDatabase));
  std::string lote =
      "INSERT INTO presup_det (cab_id, lpresup_cta, lpresup_mskcta, lpresup_cen, lpresup_motivo, "
      "lpresup_00, lpresup_01, lpresup_02, lpresup_03, lpresup_04, lpresup_05, lpresup_06, "
      "lpresup_07, lpresup_08, lpresup_09, lpresup_10, lpresup_11, lpresup_12, lpresup_comenta, "
      "lpresup_nivel, lpresup_ma) VALUES ";
  for (int i = 0; i < kLote; ++i)
    lote += std::string(i ? ", " : "") +
            "(?, ?, ?, '', 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 4, 'Aux')";
  for (auto _ : state) {
    state.PauseTiming();
    c.execute("DELETE FROM presup_det");
    c.execute("DELETE FROM presup_cab");
    state.ResumeTiming();
    data::Transaction tx(c);
    c.execute(
        "INSERT INTO presup_cab (empresa, presup_ano, presup_nom, presup_fec, "
        "presup_responsable, presup_usuario) VALUES (1, 2026, 'PRESUPUESTO DE PRUEBA', "
        "'2026/01/02', 80234561, 'bench')");
    const auto cab = static_cast<std::int64_t>(c.lastIdentity());
    for (int desde = 0; desde < kLineas; desde += kLote) {
      std::vector<data::Value> v;
      for (int i = desde; i < desde + kLote; ++i) {
        v.emplace_back(cab);
        std::string codigo = cuenta(i + 1);  // appended: "+" trips a false -Wrestrict at -O3
        codigo.append(13, '0');
        v.emplace_back(std::move(codigo));
        std::string mascara = "5 1 ";
        mascara += std::to_string(i + 1);
        v.emplace_back(std::move(mascara));
        v.emplace_back(Decimal(1200));
        for (int m = 0; m < 12; ++m) v.emplace_back(Decimal(100));
      }
      c.execute(lote, v);
    }
    tx.commit();
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("bench_presupuesto_grabar", setUpDatabase)) return 1;
  for (auto* bm : {benchmark::RegisterBenchmark("Formulario", BM_Formulario),
                   benchmark::RegisterBenchmark("Raw", BM_Raw)})
    bm->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double r = reporter.ratio("Formulario", "Raw")) {
    std::printf("Presupuesto de %d líneas: %.2fx (objetivo 2x)\n", kLineas, r);
    bench::informarObjetivo("bench_presupuesto_grabar", "un presupuesto nuevo de 2,000 líneas", r,
                            reporter.medians.at("Formulario").first,
                            reporter.medians.at("Raw").first,
                            "the same rows by batched prepared inserts in one transaction", 2);
  }
  benchmark::Shutdown();
  bench::borrarBase(bench::target(kDatabase));
  return reporter.failed ? 1 : 0;
}
