// The accounting voucher list's month against plain Connector/C: a year of
// 250,000 vouchers of four lines each (1 million lines), one month of them
// (about 20,500 vouchers) listed through FRMMOVCTB, opened by name from its
// library, into its grid with its totals, beside the same statement read with
// the raw client calls. Prints the ratio of the medians (target 1.3x).
//
// Run it against a private server (see data_bench.cpp), in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_frmmovctb
// It creates and drops the database "teskal_frmmovctb_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;

constexpr int kComprobantes = 250'000;
constexpr const char* kDatabase = "teskal_frmmovctb_bench";
constexpr const char* kAnio = "2026";

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  schema::dropDatabase(t);
  schema::Options o;
  o.year = 2026;
  schema::migrate(t, std::string(TESKAL_SOURCE_DIR) + "/db", o);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb) VALUES "
      "(1, 'NC', 'Nota contable', 1), (1, 'CE', 'Egreso', 1)");
  const std::string y = kAnio;
  // The list reads neither the monthly totals nor the audit log: the year is
  // loaded without their triggers, which write a row for every line.
  std::vector<std::string> disparadores;
  {
    data::Recordset rs(c,
                       "SELECT trigger_name FROM information_schema.triggers WHERE "
                       "trigger_schema = DATABASE() AND event_object_table IN (?, ?)",
                       {"movctb_cab_" + y, "movctb_det_" + y});
    for (; !rs.eof(); rs.moveNext()) disparadores.push_back(rs[0].str());
  }
  for (const auto& d : disparadores) c.execute("DROP TRIGGER " + d);
  c.execute("INSERT INTO movctb_cab_" + y +
            " (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_estado) SELECT 1, 'conta', "
            "IF(seq % 3 = 0, 'CE', 'NC'), seq, MAKEDATE(" +
            y + ", 1 + seq % 365), IF(seq % 50 = 0, 'Anulado', 'Activo') FROM seq_1_to_" +
            std::to_string(kComprobantes));
  for (const auto& [cta, deb, cre] : {std::tuple{"110505", "1000 + id % 500", "0"},
                                      {"413505", "0", "800 + id % 400"},
                                      {"240805", "0", "200 + id % 100"},
                                      {"530505", "id % 10", "0"}})
    c.execute("INSERT INTO movctb_det_" + y +
              " (mov_id, lmov_cta, lmov_debito, lmov_credito) SELECT id, '" + cta + "', " + deb +
              ", " + cre + " FROM movctb_cab_" + y);
  c.execute("ANALYZE TABLE movctb_cab_" + y + ", movctb_det_" + y);
}

void tearDownDatabase() { schema::dropDatabase(bench::target(kDatabase)); }

void BM_Formulario(benchmark::State& state) {
  forms::headless::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "jefe";
  linkageUsuario().tipo = "A";
  auto r = h.open("FRMMOVCTB", "LEDGERDESK.DLL");
  if (!r || !r.form->isOpen()) throw std::runtime_error(r.message);
  forms::Form& f = *r.form;
  forms::headless::click(f, "ChkMes");
  int filas = 0;
  for (auto _ : state) {
    forms::headless::pickDate(f, "Calendario", std::string(kAnio) + "/03/15");
    filas = f.grid("TABMOV").rows() - 1;
  }
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  state.counters["filas"] = filas;
  forms::headless::closeBox(f);
}

// The statement the list runs for a month of every type, values written in.
std::string sentencia() {
  const std::string y = kAnio;
  return "SELECT c.id, IF(c.mov_sync = 0, c.mov_origen, 'pcga') AS mov_origen, c.mov_tipo, "
         "c.mov_num, DATE_FORMAT(c.mov_fec, '%Y/%m/%d') AS mov_fec, "
         "SUM(IF(c.mov_estado = 'Anulado', 0, d.lmov_debito)) AS tdeb, "
         "SUM(IF(c.mov_estado = 'Anulado', 0, d.lmov_credito)) AS tcre, "
         "IF(c.mov_estado = 'Activo', '', c.mov_estado) AS mov_estado FROM movctb_cab_" +
         y + " c JOIN movctb_det_" + y +
         " d ON d.mov_id = c.id WHERE c.empresa = 1 AND c.mov_fec >= '" + y +
         "-03-01' AND c.mov_fec < '" + y + "-04-01' GROUP BY c.id";
}

// The raw side keeps the cells and adds the totals, as the grid does.
void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::string sql = sentencia();
  long long filas = 0;
  for (auto _ : state) {
    if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
    MYSQL_RES* r = mysql_use_result(m);
    const unsigned columnas = mysql_num_fields(r);
    std::vector<std::vector<std::string>> celdas;
    double debitos = 0;
    double creditos = 0;
    filas = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      unsigned long* len = mysql_fetch_lengths(r);
      auto& fila = celdas.emplace_back();
      for (unsigned i = 0; i < columnas; ++i)
        fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
      debitos += std::stod(fila[5]);
      creditos += std::stod(fila[6]);
      ++filas;
    }
    mysql_free_result(r);
    benchmark::DoNotOptimize(celdas);
    benchmark::DoNotOptimize(debitos + creditos);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv);
  setUpDatabase();
  for (auto* bm : {benchmark::RegisterBenchmark("Formulario", BM_Formulario),
                   benchmark::RegisterBenchmark("Raw", BM_Raw)})
    bm->Unit(benchmark::kMillisecond)->Iterations(1);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("listado de un mes %.2fx (objetivo 1.3x)\n", reporter.ratio("Formulario", "Raw"));
  tearDownDatabase();
  benchmark::Shutdown();
  return 0;
}
