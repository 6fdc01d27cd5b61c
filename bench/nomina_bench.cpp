// The payroll form with a 2,000-employee settlement (10,000 lines): the
// settlement's detail into TABMOV1 (MOSTRAR-LIQUIDACION-NOMINA through a row
// click, headless) and its payroll sheet's data file (IMPRIMIR-PLANILLA), each
// beside the same rows read by a plain statement through raw Connector/C
// into strings (checked against the form's routines first) and, for the
// sheet, written raw as the same 700-character Windows-1252 records. Prints
// the ratios (target: within 1.5x).
//
//   ./teskal db start && ./build/ci/bin/nomina_bench
// It creates and drops the database "teskal_bench_nomina".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/cp1252.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;
namespace fs = std::filesystem;

constexpr int kEmpleados = 2'000;
constexpr const char* kDatabase = "teskal_bench_nomina";
fs::path carpeta;

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 900765432, 1, 'BENCH')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_EMAIL) SELECT 70000000 + seq, "
      "CONCAT('EMPLEADO DE PRUEBA NÚMERO ', seq), CONCAT('e', seq, '@x.co') FROM seq_1_to_" +
      std::to_string(kEmpleados));
  c.execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom) VALUES "
      "(1, 1, 'SUELDO', 'DEV'), (1, 2, 'AUXILIO', 'DEV'), (1, 50, 'SALUD', 'DED'), "
      "(1, 51, 'PENSION', 'DED'), (1, 99, 'NETO', 'NETO')");
  c.execute(
      "INSERT INTO nom_liqempl_cab (cab_id, empresa, cab_ano, cab_frecuencia, cab_periodo, "
      "cab_fecha) VALUES (1, 1, 2024, 'Mensual', 3, '2024-03-31')");
  c.execute(
      "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_suc, det_cenc, det_conc, det_tmov, "
      "det_dias, det_valtot) SELECT 1, 70000000 + e.seq, 'BOG', IF(e.seq % 2, '10', '20'), "
      "l.conc, l.tmov, IF(l.tmov = 'S', 30, 0), l.valor + e.seq FROM seq_1_to_" +
      std::to_string(kEmpleados) +
      " e JOIN (SELECT 1 AS conc, 'S' AS tmov, 1300000 AS valor UNION ALL SELECT 2, 'S', 162000 "
      "UNION ALL SELECT 50, 'R', 52000 UNION ALL SELECT 51, 'R', 52000 UNION ALL SELECT 99, 'T', "
      "1358000) l");
}

struct Formulario {
  hl::Headless h;
  std::shared_ptr<forms::Form> f;
  Formulario() {
    conexionAdo().texto = bench::connectionText(kDatabase);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "BENCH";
    linkageUsuario().usuario = "bench";
    linkageUsuario().tipo = "A";
    auto r = h.open("FRMNOM", "PAYDESK.DLL");
    if (!r) throw std::runtime_error(r.message);
    f = r.form;
    hl::click(*f, "AMCLIQNOM");
  }
};

void BM_Detalle(benchmark::State& state) {
  Formulario w;
  int filas = 0;
  for (auto _ : state) {
    hl::clickCell(*w.f, "TABMOV", 1, 1);
    filas = w.f->grid("TABMOV1").rows() - 1;
  }
  if (filas != kEmpleados) throw std::runtime_error("filas: " + std::to_string(filas));
  state.counters["filas"] = filas;
}

void BM_Planilla(benchmark::State& state) {
  Formulario w;
  hl::clickCell(*w.f, "TABMOV", 1, 1);
  for (auto _ : state) {
    w.h.popupChoices = {"lImpPlanilla"};
    hl::mouseUp(*w.f, "TABMOV", forms::mouse::kRight);
  }
  if (!w.h.messages.empty()) throw std::runtime_error(w.h.messages.back().text);
}

// --- raw Connector/C -------------------------------------------------------------

std::vector<std::vector<std::string>> call(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
  std::vector<std::vector<std::string>> celdas;
  do {
    if (MYSQL_RES* r = mysql_use_result(m)) {
      const unsigned n = mysql_num_fields(r);
      while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* len = mysql_fetch_lengths(r);
        auto& fila = celdas.emplace_back();
        for (unsigned i = 0; i < n; ++i)
          fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
      }
      mysql_free_result(r);
    }
  } while (mysql_next_result(m) == 0);
  return celdas;
}

// The settlement's employees as the form lists them: the first branch and
// centre of each, the days and the three totals, and whether they agree.
constexpr const char* kDetalle =
    "SELECT d.det_nitempl, IFNULL(MAX(t.TER_NOMBRE), ''), "
    "SUBSTRING_INDEX(GROUP_CONCAT(d.det_suc ORDER BY d.det_id), ',', 1), "
    "SUBSTRING_INDEX(GROUP_CONCAT(d.det_cenc ORDER BY d.det_id), ',', 1), "
    "IFNULL(MAX(IF(d.det_tmov = 'S', d.det_dias, NULL)), 0), "
    "SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)), SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), "
    "SUM(IF(IFNULL(d.det_tmov, 'T') = 'T', d.det_valtot, 0)), "
    "IF(SUM(IF(IFNULL(d.det_tmov, 'T') = 'T', d.det_valtot, 0)) = "
    "SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)) - SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), "
    "1, 0) FROM nom_liqempl_det d LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl "
    "WHERE d.cab_id = 1 GROUP BY d.det_nitempl ORDER BY d.det_nitempl";

// The sheet's lines: the settlement's, then each employee's with the centre,
// days, earnings, deductions and net in the sheet's thousands format.
constexpr const char* kPlanilla =
    "SELECT x.nom_lin FROM (SELECT 0 AS orden, 0 AS nit, CONCAT('|LIQUIDACION|', c.cab_id, '|', "
    "c.cab_frecuencia, '|', c.cab_periodo, '|', c.cab_ano, '|', DATE_FORMAT(c.cab_fecha, "
    "'%Y/%m/%d'), '|') AS nom_lin FROM nom_liqempl_cab c WHERE c.empresa = 1 AND c.cab_id = 1 "
    "UNION ALL SELECT 1, d.det_nitempl, CONCAT('|DETALLE|', d.det_nitempl, '|', "
    "IFNULL(MAX(t.TER_NOMBRE), ''), '|', MIN(d.det_cenc), '|', IFNULL(MAX(IF(d.det_tmov = 'S', "
    "d.det_dias, NULL)), 0), '|', FORMAT(SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)), 0, "
    "'de_DE'), '|', FORMAT(SUM(IF(d.det_tmov = 'R', d.det_valtot, 0)), 0, 'de_DE'), '|', "
    "FORMAT(SUM(IF(d.det_tmov = 'S', d.det_valtot, 0)) - SUM(IF(d.det_tmov = 'R', d.det_valtot, "
    "0)), 0, 'de_DE'), '|') FROM nom_liqempl_cab c JOIN nom_liqempl_det d ON d.cab_id = c.cab_id "
    "LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl WHERE c.empresa = 1 AND c.cab_id = 1 "
    "GROUP BY d.det_nitempl) x ORDER BY x.orden, x.nit";

// Each baseline's statement answers what the form's routine answers, or the
// bench measures nothing.
void mismasFilas() {
  MYSQL* m = bench::rawConnect(kDatabase);
  const bool iguales = call(m, "CALL sp_nom_lista_liq(1)") == call(m, kDetalle) &&
                       call(m, "CALL sp_reporte_nom_planilla(1, 1, '')") == call(m, kPlanilla);
  mysql_close(m);
  if (!iguales) throw std::runtime_error("las líneas base no leen las filas de las rutinas");
}

void BM_DetalleRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  std::size_t filas = 0;
  for (auto _ : state) {
    auto celdas = call(m, kDetalle);
    filas = celdas.size();
    benchmark::DoNotOptimize(celdas);
  }
  mysql_close(m);
  if (filas != kEmpleados) throw std::runtime_error("filas: " + std::to_string(filas));
}

void BM_PlanillaRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  int n = 0;
  for (auto _ : state) {
    const auto celdas = call(m, kPlanilla);
    const fs::path archivo = carpeta / ("raw" + std::to_string(++n) + ".KWD");
    std::FILE* out = std::fopen(archivo.c_str(), "wb");
    const auto linea = [&](const std::string& texto) {
      std::string l = records::encode1252(texto);
      l.resize(700, ' ');
      l += "\r\n";
      std::fwrite(l.data(), 1, l.size(), out);
    };
    linea("TEMPLATE=REPORTES\\NOMPLANILLA.KWX");
    linea("|EMPRESA|BENCH|                    |0|");
    for (const auto& fila : celdas) linea(fila[0]);
    std::fclose(out);
  }
  mysql_close(m);
}

BENCHMARK(BM_DetalleRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_Detalle)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_PlanillaRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_Planilla)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  carpeta = fs::temp_directory_path() / ("nomb-" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  setenv("TESKAL_TEMP_ROOT", carpeta.c_str(), 1);
  ::teskal::testing::carpetasCompartidas();
  ::teskal::testing::programaReportes("/bin/true");
  if (!bench::preparar("nomina_bench", [] {
        setUpDatabase();
        mismasFilas();
      }))
    return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  const struct {
    const char* medido;
    const char* base;
    const char* que;
  } pares[] = {{"BM_Detalle", "BM_DetalleRaw", "el detalle de una liquidación de 2.000 empleados"},
               {"BM_Planilla", "BM_PlanillaRaw", "la planilla de esa liquidación"}};
  for (const auto& p : pares)
    if (const double r = reporter.ratio(p.medido, p.base))
      bench::informarObjetivo("nomina_bench", p.que, r, t.at(p.medido).first, t.at(p.base).first,
                              "the plain statement of the rows read raw (real time)", 1.5);
  schema::Target target = bench::target(kDatabase);
  bench::borrarBase(target);
  fs::remove_all(carpeta);
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
