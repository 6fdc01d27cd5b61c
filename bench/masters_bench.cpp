// The masters browser's "Todos" list of third parties: 100,000 rows of
// vterceros counted, read and put into the grid TAB-MAE, by name and then by
// code, beside the same counts and reads done with the raw client calls into plain strings. Prints
// the ratio of the medians at the end (target: within 1.5x).
//
// Run it against a private server, either the test one:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/dev/bin/masters_bench
// or the run command's (./teskal db start: var/db/mysql.sock):
//   ./teskal db start && ./build/dev/bin/masters_bench
// (use a Release build: TESKAL_PRESET=ci ./teskal build, then build/ci/bin/masters_bench).
// It creates and drops the database "teskal_bench_maestros".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "masters/frmmae.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;

constexpr int kTerceros = 100'000;
constexpr const char* kDatabase = "teskal_bench_maestros";

using bench::socketPath;

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_DIR, TER_TEL, TER_DEPTO, "
      "TER_MUNI, TER_EMAIL) SELECT 800000000 + seq, seq % 10, CONCAT('TERCERO DE PRUEBA NÚMERO ', "
      "seq), CONCAT('CALLE ', seq % 200, ' No. ', seq % 90, '-', seq % 70), '6012345678', '11', "
      "'001', CONCAT('tercero', seq, '@correo.co') FROM seq_1_to_" +
      std::to_string(kTerceros));
}

void BM_TodosRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);

  auto query = [m](const char* sql) {
    if (mysql_query(m, sql) != 0) throw std::runtime_error(mysql_error(m));
    return mysql_store_result(m);
  };
  for (auto _ : state) {
    for (const char* orden : {"TER_NOMBRE", "TER_NIT"}) {
      MYSQL_RES* cuenta = query("SELECT COUNT(*) FROM vterceros");
      long long n = std::atoll(mysql_fetch_row(cuenta)[0]);
      mysql_free_result(cuenta);
      const std::string sql =
          std::string("SELECT TER_NIT, TER_NOMBRE FROM vterceros ORDER BY ") + orden;
      MYSQL_RES* r = query(sql.c_str());
      std::vector<std::pair<std::string, std::string>> filas;
      filas.reserve(static_cast<std::size_t>(n));
      while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* len = mysql_fetch_lengths(r);
        filas.emplace_back(std::string(row[1], std::min<unsigned long>(len[1], 60)),
                           std::string(row[0], len[0]));
      }
      mysql_free_result(r);
      benchmark::DoNotOptimize(filas.data());
    }
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * 2 * kTerceros);
}

void BM_TodosEnLaGrilla(benchmark::State& state) {
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageUsuario().tipo = "A";
  forms::headless::Headless h;
  auto f = h.open<FRMMAE>();
  forms::headless::click(*f, "AMCButton3");
  forms::headless::chooseIndex(*f, "CBO-CAT", 0);  // Todos
  if (f->grid("TAB-MAE").rows() != kTerceros + 1) {
    state.SkipWithError("la lista no trajo todos los terceros");
    return;
  }
  for (auto _ : state) {
    // Each order button lists "Todos" again.
    forms::headless::click(*f, "OptNom");
    forms::headless::click(*f, "OptCod");
    benchmark::DoNotOptimize(f->grid("TAB-MAE").rows());
  }
  state.SetItemsProcessed(state.iterations() * 2 * kTerceros);
}

BENCHMARK(BM_TodosRaw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_TodosEnLaGrilla)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(
      &argc, argv, "masters_bench", kDatabase, setUpDatabase, "BM_TodosEnLaGrilla", "BM_TodosRaw",
      "la lista Todos de 100.000 terceros en la grilla, por nombre y por código",
      "the same counts and reads by the raw client calls into strings (real time)", 1.5,
      {"--benchmark_enable_random_interleaving=true"});
}
