// The condominium units wizard storing a block of 10,000 units (ten zones,
// numbers 101 to 1100 on one floor) through "Actualizar Tablas" (one
// sp_graba_inm1 call per unit, in one unit of work), against the same rows
// written by one raw multi-row insert with the same duplicate checks (the
// table's unique keys). Prints the ratio of the medians at the end (target:
// within 2x).
//
// Run it against a private server, e.g. the run command's:
//   ./teskal db start && ./build/ci/bin/inmuebles_bench
// It creates and drops the database "teskal_bench_inmuebles".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "masters/sectores/frmmaeinmwz.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kZonas = 10;
// 1,000 units a zone at a million lines (--grande), a tenth by default.
const int kPorZona = static_cast<int>(teskal::bench::benchLines() / 1000);
constexpr const char* kDatabase = "teskal_bench_inmuebles";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO mae_zonas (empresa, cod, nombre) SELECT 1, CONCAT('Z', seq), "
      "CONCAT('ZONA ', seq) FROM seq_0_to_" +
      std::to_string(kZonas - 1));
  c.execute(
      "INSERT INTO proph_mae_coef (empresa, cod, nom, tipo_inm, area, coeficiente, valor) "
      "VALUES (1, 'A', 'APTO A', '01', 72.5, 0.01, 350000)");
}

void BM_MultiInsertRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  std::string sql =
      "INSERT INTO proph_mae_inm (empresa, cod, zona, numero, modelo, matricula, chip, "
      "propietario, arrendatario, telefono, celular, cobrar_a, email) VALUES ";
  bool primera = true;
  for (int z = 0; z < kZonas; ++z) {
    std::string zona = "Z";
    zona += std::to_string(z);
    for (int n = 101; n < 101 + kPorZona; ++n) {
      const std::string num = std::to_string(n);
      sql += primera ? "(1,'" : ",(1,'";
      primera = false;
      sql += zona;
      sql += num;
      sql += "','";
      sql += zona;
      sql += "','";
      sql += num;
      sql += "','A','','',0,0,'','','P','')";
    }
  }
  for (auto _ : state) {
    // Emptied untimed, as the wizard's side is.
    state.PauseTiming();
    bench::rawExecute(m, "DELETE FROM proph_mae_inm");
    state.ResumeTiming();
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m, sql);
    bench::rawExecute(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kZonas * kPorZona);
}

void BM_AsistenteActualizarTablas(benchmark::State& state) {
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "BENCH";
  data::Connection c(connectionText());
  hl::Headless h;
  for (auto _ : state) {
    state.PauseTiming();
    c.execute("DELETE FROM proph_mae_inm");
    auto f = h.open<masters::FRMMAEINMWZ>();
    auto& zonas = f->get<forms::ListBox>("CBO-ZONA");
    for (int z = 0; z < zonas.listCount(); ++z) zonas.setSelected(z, true);
    hl::chooseIndex(*f, "CBO-MODELO", 0);
    hl::type(*f, "TxtIni", "101");
    hl::type(*f, "TxtFin", std::to_string(100 + kPorZona));
    hl::click(*f, "CMD-GEN");
    state.ResumeTiming();
    hl::menu(*f, "MnuSalvar");
    if (f->isOpen()) {
      state.SkipWithError("el asistente no grabó los inmuebles");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kZonas * kPorZona);
}

BENCHMARK(BM_MultiInsertRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_AsistenteActualizarTablas)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  static const std::string que = "un bloque de " + std::to_string(kZonas * kPorZona) +
                                 " inmuebles grabado por Actualizar Tablas";
  return bench::medirContraBase(
      &argc, argv, "inmuebles_bench", kDatabase, setUpDatabase, "BM_AsistenteActualizarTablas",
      "BM_MultiInsertRaw", que.c_str(),
      "one raw multi-row insert with the same duplicate checks (real time)", 2,
      {"--benchmark_enable_random_interleaving=true"});
}
