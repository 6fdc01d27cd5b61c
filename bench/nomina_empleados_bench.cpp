// The payroll form's employee list over 5,000 employees (third parties linked
// as employees, with their town and state, and as many third parties that
// are not employees): FRMNOM opened by name from its library, headless, its
// button "Empleados" clicked each iteration, against the list's statement
// read with the raw client calls into a grid of the same four columns.
// Prints the ratio of the medians (target 1.3x).
//
//   ./teskal db start && TESKAL_TEST_SOCKET=var/db/mysql.sock
//   ./build/dev/bin/nomina_empleados_bench
// It creates and drops the database "teskal_bench_nomina_empl".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kEmpleados = 5'000;
constexpr const char* kDatabase = "teskal_bench_nomina_empl";

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 900765432, 1, 'BENCH')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DEPTO, TER_MUNI) SELECT 70000000 + seq, "
      "CONCAT('EMPLEADO DE PRUEBA NÚMERO ', seq), '17', '001' FROM seq_1_to_" +
      std::to_string(2 * kEmpleados));
  c.execute(
      "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) SELECT 70000000 + seq, 2 FROM "
      "seq_1_to_" +
      std::to_string(kEmpleados));
  c.execute(
      "INSERT INTO nom_mae_empleados (empresa, nit, estado) SELECT 1, 70000000 + seq, "
      "IF(seq % 10 = 0, 'R', 'A') FROM seq_1_to_" +
      std::to_string(kEmpleados));
  c.execute("ANALYZE TABLE mae_terceros, tervinculo, nom_mae_empleados");
}

void BM_Formulario(benchmark::State& state) {
  hl::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  auto r = h.open("FRMNOM", "PAYDESK.DLL");
  if (!r || !r.form->isOpen()) throw std::runtime_error(r.message);
  int filas = 0;
  for (auto _ : state) {
    hl::click(*r.form, "AMCNOMEMP");
    filas = r.form->grid("TABMOV").rows() - 1;
  }
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  if (filas != kEmpleados) throw std::runtime_error("filas: " + std::to_string(filas));
  state.counters["filas"] = filas;
  r.form->close();
}

// The list's statement, the company written in, read raw into the cells of a
// four-column grid.
void BM_Raw(benchmark::State& state) {
  hl::Headless h;
  auto f = std::make_shared<forms::Form>("FRMBENCH");
  forms::Grid& g = f->add<forms::Grid>("TABMOV", {0, 0, 800, 600});
  h.show(f);
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::string sql =
      "SELECT TER_NIT, TER_NOMBRE, mun_nombre, nom_mae_empleados.estado FROM vtercerosvinc "
      "INNER JOIN nom_mae_empleados ON TER_NIT = nit WHERE tvinc_vincid = 2 AND "
      "nom_mae_empleados.empresa = 1 ORDER BY TER_NOMBRE";
  for (auto _ : state) {
    g.setRows(1);
    g.setCols(4);
    for (const auto& fila : bench::rawCells(m, sql)) {
      const int n = g.rows();
      g.setRows(n + 1);
      for (int c = 0; c < 4; ++c) g.setTextMatrix(n, c, fila[c]);
    }
  }
  mysql_close(m);
  if (g.rows() - 1 != kEmpleados) throw std::runtime_error("filas: " + std::to_string(g.rows()));
  state.counters["filas"] = g.rows() - 1;
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(
      &argc, argv, "nomina_empleados_bench", kDatabase, setUpDatabase, "lista de empleados (5.000)",
      "the raw statement read into a four-column grid (real time)", 1.3);
}
