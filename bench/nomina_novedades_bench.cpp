// The capture by concept storing 500 novelty lines (FRMNOVECONC opened by
// name from its library, headless: a value typed for each of 500 employees,
// "Agregar" clicked) against the same 500 rows inserted by one batched
// statement in one transaction on a raw connection. The lines are removed
// between repetitions, outside the timing. Prints the ratio of the medians
// (target 2x).
//
//   ./teskal db start && TESKAL_TEST_SOCKET=var/db/mysql.sock
//   ./build/dev/bin/nomina_novedades_bench
// It creates and drops the database "teskal_bench_nomina_nov".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/session/session_records.h"
#include "payroll/payroll_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kEmpleados = 500;
constexpr const char* kDatabase = "teskal_bench_nomina_nov";

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2025);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 900765432, 1, 'BENCH')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) SELECT 70000000 + seq, "
      "CONCAT('EMPLEADO DE PRUEBA ', seq) FROM seq_1_to_" +
      std::to_string(kEmpleados));
  c.execute(
      "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) SELECT 70000000 + seq, 2 FROM seq_1_to_" +
      std::to_string(kEmpleados));
  c.execute(
      "INSERT INTO nom_mae_empleados (empresa, nit, estado, val_sal) SELECT 1, 70000000 + "
      "seq, 'A', 2000000 FROM seq_1_to_" +
      std::to_string(kEmpleados));
  c.execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal, "
      "nconc_tipo_val) VALUES (1, 20, 'BONIFICACIÓN', 'DEV', 'M', 'V')");
  c.execute(
      "INSERT INTO nom_cab_nov (nov_id, empresa, nov_ano, nov_frecuencia, nov_periodo) VALUES (1, "
      "1, 2025, 'M', 3)");
}

void borrarLineas() {
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("DELETE FROM nom_det_nov");
}

void BM_Formulario(benchmark::State& state) {
  hl::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageNovedadesLote().lote = 1;
  auto r = h.open("FRMNOVECONC", "PAYDESK.DLL");
  if (!r || !r.form->isOpen()) throw std::runtime_error(r.message);
  forms::Form& f = *r.form;
  hl::chooseIndex(f, "CboConc", 0);
  for (auto _ : state) {
    state.PauseTiming();
    borrarLineas();
    for (int fila = 1; fila <= kEmpleados; ++fila)
      f.grid("TABMOV").setTextMatrix(fila, 5, "150000");
    state.ResumeTiming();
    hl::click(f, "cmdadd");
  }
  if (h.messages.back().text != "Se grabaron 500 novedades del concepto")
    throw std::runtime_error(h.messages.back().text);
  state.counters["lineas"] = kEmpleados;
  f.close();
}

// The same rows by one batched INSERT in one transaction.
void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  std::string sql =
      "INSERT INTO nom_det_nov (nov_id, dnov_empl, dnov_conc, dnov_fecini, dnov_cuotas, "
      "dnov_fecfin, dnov_valor, dnov_benef) VALUES ";
  for (int i = 1; i <= kEmpleados; ++i) {
    if (i > 1) sql += ',';
    sql += "(1,";
    sql += std::to_string(70000000 + i);
    sql += ",20,'2025-03-31',0,'2025-03-31',150000,0)";
  }
  for (auto _ : state) {
    state.PauseTiming();
    borrarLineas();
    state.ResumeTiming();
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m, sql);
    bench::rawExecute(m, "COMMIT");
  }
  state.counters["lineas"] = kEmpleados;
  mysql_close(m);
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(&argc, argv, "nomina_novedades_bench", kDatabase, setUpDatabase,
                                    "500 novedades por concepto",
                                    "the same rows by one batched INSERT in one transaction", 2);
}
