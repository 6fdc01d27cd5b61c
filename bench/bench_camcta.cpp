// The account change tool against the bare statement: a year of 250,000
// vouchers of four lines each (1 million lines), one account of every voucher
// (250,000 lines) replaced through FRMCAMCTA for the whole year, headless,
// with its checks (the chart, the months' locks), its count and its audit
// row, beside the same UPDATE run bare in one transaction on raw Connector/C.
// Each run moves the lines to the other account and the next one moves them
// back, on both sides. The monthly totals' triggers fire on both. Prints the
// ratio of the medians (target 1.3x).
//
// Run it against a private server (see data_bench.cpp), in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_camcta
// It creates and drops the database "teskal_camcta_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/session/session_records.h"
#include "erp/herramientas/frmcamcta.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_camcta_bench";
constexpr const char* kAnio = "2026";
// Where the changed lines stand now: both sides move them from here to the other.
bool enNueva = false;

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb) VALUES "
      "(1, 'NC', 'Nota contable', 1), (1, 'CE', 'Egreso', 1)");
  bench::cuentasDeMovimiento(c, 1, 2026, {"110505", "110510", "413505", "240805", "530505"});
  const std::string y = kAnio;
  // The audit log's triggers would write a row for each line loaded: the
  // year is loaded without them; the totals' triggers stay (the lines' own,
  // made again, since the lines' log triggers kept the totals too).
  std::vector<std::string> disparadores;
  {
    data::Recordset rs(c,
                       "SELECT trigger_name FROM information_schema.triggers WHERE "
                       "trigger_schema = DATABASE() AND event_object_table IN (?, ?) AND "
                       "trigger_name NOT LIKE '%\\_totmes\\_%'",
                       {"movctb_cab_" + y, "movctb_det_" + y});
    for (; !rs.eof(); rs.moveNext()) disparadores.push_back(rs[0].str());
  }
  for (const auto& d : disparadores) c.execute("DROP TRIGGER " + d);
  c.execute("CALL sp_crear_triggers_totmes(" + y + ")");
  const long vouchers = bench::benchLines() / 4;
  c.execute("INSERT INTO movctb_cab_" + y +
            " (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_estado) SELECT 1, 'conta', "
            "IF(seq % 3 = 0, 'CE', 'NC'), seq, MAKEDATE(" +
            y + ", 1 + seq % 365), 'Activo' FROM seq_1_to_" + std::to_string(vouchers));
  for (const auto& [cta, deb, cre] : {std::tuple{"110505", "1000 + id % 500", "0"},
                                      {"413505", "0", "800 + id % 400"},
                                      {"240805", "0", "200 + id % 100"},
                                      {"530505", "id % 10", "0"}})
    c.execute("INSERT INTO movctb_det_" + y +
              " (mov_id, lmov_cta, lmov_debito, lmov_credito) SELECT id, '" + cta + "', " + deb +
              ", " + cre + " FROM movctb_cab_" + y);
  c.execute("ANALYZE TABLE movctb_cab_" + y + ", movctb_det_" + y);
}

const char* desde() { return enNueva ? "110510" : "110505"; }
const char* hacia() { return enNueva ? "110505" : "110510"; }

void BM_Formulario(benchmark::State& state) {
  forms::headless::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "jefe";
  linkageUsuario().tipo = "A";
  auto f = h.open<erp::FRMCAMCTA>();
  forms::headless::type(*f, "TXTANO", kAnio);
  for (auto _ : state) {
    forms::headless::type(*f, "TXT-CTA1", desde());
    forms::headless::type(*f, "TXT-CTA2", hacia());
    h.answers.push_back(forms::mb::kYes);
    forms::headless::click(*f, "CMD-ACEPTAR");
    if (h.messages.back().text != erp::kCambioExitoso)
      throw std::runtime_error(h.messages.back().text);
    enNueva = !enNueva;
  }
  forms::headless::closeBox(*f);
}

void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::string y = kAnio;
  for (auto _ : state) {
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m, "UPDATE movctb_det_" + y + " d JOIN movctb_cab_" + y +
                             " c ON d.mov_id = c.id SET d.lmov_cta = '" + hacia() +
                             "' WHERE c.empresa = 1 AND d.lmov_cta = '" + desde() + "'");
    bench::rawExecute(m, "COMMIT");
    enNueva = !enNueva;
  }
  mysql_close(m);
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(&argc, argv, "bench_camcta", kDatabase, setUpDatabase,
                                    "cambio de cuenta de un año",
                                    "the same UPDATE run bare in one transaction (real time)", 1.3);
}
