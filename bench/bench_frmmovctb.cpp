// The accounting voucher list's month against plain Connector/C: a year of
// vouchers of four lines each (TESKAL_BENCH_LINEAS of lines: 250,000 vouchers
// at a million), one month of them (about 20,500 vouchers at that size) listed through FRMMOVCTB,
// opened by name from its library, into its grid with its totals, beside the same statement read
// with the raw client calls. Prints the ratio of the medians (target 1.3x).
//
// Run it against a private server (see data_bench.cpp), in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_frmmovctb
// It creates and drops the database "teskal_frmmovctb_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "bench/lista_del_mes.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace {

using namespace teskal;

const long kComprobantes = teskal::bench::benchLines() / 4;
constexpr const char* kDatabase = "teskal_frmmovctb_bench";
constexpr const char* kAnio = "2026";

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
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

void BM_Formulario(benchmark::State& state) {
  bench::listaDelMes(state, kDatabase, "FRMMOVCTB", "LEDGERDESK.DLL", kAnio);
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
  std::size_t filas = 0;
  for (auto _ : state) {
    const auto celdas = bench::rawCells(m, sql);
    double debitos = 0;
    double creditos = 0;
    for (const auto& fila : celdas) {
      debitos += std::stod(fila[5]);
      creditos += std::stod(fila[6]);
    }
    filas = celdas.size();
    benchmark::DoNotOptimize(debitos + creditos);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(
      &argc, argv, "bench_frmmovctb", kDatabase, setUpDatabase, "listado de un mes",
      "the raw statement read into cells with the same sums (real time)", 1.3);
}
