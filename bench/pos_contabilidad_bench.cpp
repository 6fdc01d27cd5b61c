// TeskalPOS's "Balance de Prueba" and "Auxiliar General" of a generated year
// of 500,000 accounting lines (TESKAL_BENCH_LINEAS / 2 scales it) in 180,000
// vouchers on 600 posting accounts under classes, groups and accounts, 5,000
// third parties: each through the reports form and its data file, against the
// the same rows read by one plain statement over the lines and written by
// hand (the balance by levels; the same and each posting account's lines),
// goal 1.3x each.
//
//   ./teskal bench pos_contabilidad_bench
// It creates and drops the database "teskal_bench_pos_contabilidad".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_pos_reportes.h"
#include "bench/bench_server.h"
#include "bench/lineas_auxgen_sql.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;
namespace fs = std::filesystem;
constexpr const char* kDatabase = "teskal_bench_pos_contabilidad";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}
void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

void generar() {
  bench::anioNuevo(conexion, kDatabase, "^movctb_[a-z]+_2026$");
  const long n = bench::benchLines() / 2;
  const long vouchers = n * 36 / 100;
  const std::string v = std::to_string(vouchers);
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
      "(1, 'AP', 'Apertura', 1, 'S'), (1, 'CE', 'Egreso', 1, 'M'), (1, 'RC', 'Recibo', 1, 'M')");
  ejecutar(
      "CREATE TABLE aux_cuentas (i INT PRIMARY KEY, cod VARCHAR(20)) " + bench::serie(600) +
      "SELECT i - 1 AS i, CONCAT(1 + (i - 1) % 9, 1 + ((i - 1) DIV 9) % 5, LPAD(5 + ((i - 1) DIV "
      "45) % 4, 2, '0'), LPAD(5 + 5 * ((i - 1) DIV 180), 2, '0')) AS cod FROM n");
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
      "puc_gru) SELECT 1, 2026, RPAD(cod, 20, '0'), RPAD('1122', 20, '0'), CONCAT('Subcuenta ', "
      "cod), 'Aux', IF(LEFT(cod, 1) IN ('2', '3', '4'), 'Cre', 'Deb'), 'Bal' FROM aux_cuentas");
  for (const char* largo : {"1", "2", "4"})
    ejecutar(std::string("INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, "
                         "puc_nom, puc_ma, puc_nat, puc_gru) SELECT DISTINCT 1, 2026, "
                         "RPAD(LEFT(cod, ") +
             largo + "), 20, '0'), RPAD('1122', 20, '0'), CONCAT('Mayor ', LEFT(cod, " + largo +
             ")), 'May', IF(LEFT(cod, 1) IN ('2', '3', '4'), 'Cre', 'Deb'), 'Bal' FROM "
             "aux_cuentas");
  ejecutar("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) " + bench::serie(5000) +
           "SELECT 800000000 + i, CONCAT('Tercero ', i) FROM n");
  ejecutar(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) " +
      bench::serie(vouchers) +
      "SELECT i, 1, ELT(1 + i % 3, 'CE', 'RC', 'CE'), i, MAKEDATE(2026, 1) + INTERVAL (i * 365 "
      "DIV (" +
      v + " + 1)) DAY, IF(i % 97 = 0, 'Anulado', 'Activo') FROM n");
  ejecutar(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, "
      "lmov_credito) " +
      bench::serie(n) + "SELECT 1 + (n.i - 1) % " + v +
      ", a.cod, 800000001 + (n.i * 13) % 5000, 'Movimiento', IF(n.i % 2, (n.i % 1000) * 10, 0), "
      "IF(n.i % 2, 0, (n.i % 1000) * 10) FROM n JOIN aux_cuentas a ON a.i = (n.i * 7) % 600");
  ejecutar("DROP TABLE aux_cuentas");
  ejecutar("ANALYZE TABLE movctb_det_2026, movctb_cab_2026, mae_puc");
  ejecutar("CALL sp_rehacer_totmes(1, 2026)");
}

// One form for both titles, chosen before each; the year as the period.
bench::SesionPos& sesion(const char* titulo) {
  static bench::SesionPos x(
      kDatabase, fs::temp_directory_path() / ("tkposc-" + std::to_string(getpid())), titulo);
  x.f->elegirTitulo(titulo, true);  // as its node's click would
  x.f->datePicker("DTPicker1").setValue("2026/01/01");
  x.f->datePicker("DTPicker2").setValue("2026/12/31");
  return x;
}

void porFormulario(benchmark::State& s, const char* titulo) {
  bench::SesionPos& x = sesion(titulo);
  for (auto _ : s) {
    x.generar();
    s.PauseTiming();
    x.limpiar();
    s.ResumeTiming();
  }
}
void BM_Balance(benchmark::State& s) { porFormulario(s, "Balance de Prueba"); }
void BM_Auxiliar(benchmark::State& s) { porFormulario(s, "Auxiliar General"); }

void escribir(std::ofstream& out, const std::vector<std::vector<std::string>>& filas) {
  for (const auto& fila : filas) {
    for (const std::string& c : fila) out << c << '|';
    out << '\n';
  }
}

const fs::path& archivoRaw() {
  static const fs::path p = fs::temp_directory_path() / ("tkposc-raw-" + std::to_string(getpid()));
  return p;
}

// The year's trial balance as one plain statement over the lines: each
// posting account's opening and period sums, rolled up by the chart's levels
// (class, group, account, subaccount: the fixture's mask 1122), with each
// code's name, nature and kind from the chart; the rows the form reads.
constexpr const char* kBalance =
    "WITH s AS (SELECT d.lmov_cta AS cuenta, "
    "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S' OR c.mov_fec < '2026-01-01', d.lmov_debito, 0)) "
    "AS ad, "
    "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S' OR c.mov_fec < '2026-01-01', d.lmov_credito, 0)) "
    "AS ac, "
    "SUM(IF(IFNULL(m.com_ctb_mov, 'M') <> 'S' AND c.mov_fec >= '2026-01-01', d.lmov_debito, "
    "0)) AS db, "
    "SUM(IF(IFNULL(m.com_ctb_mov, 'M') <> 'S' AND c.mov_fec >= '2026-01-01', d.lmov_credito, "
    "0)) AS cr "
    "FROM movctb_cab_2026 c JOIN movctb_det_2026 d ON d.mov_id = c.id "
    "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
    "WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND c.mov_fec BETWEEN '2026-01-01' AND "
    "'2026-12-31' GROUP BY d.lmov_cta), "
    "n AS (SELECT LEFT(s.cuenta, k.largo) AS codigo, k.nivel, SUM(s.ad) AS ad, SUM(s.ac) AS ac, "
    "SUM(s.db) AS db, SUM(s.cr) AS cr FROM s JOIN (SELECT 1 AS nivel, 1 AS largo UNION ALL "
    "SELECT 2, 2 UNION ALL SELECT 3, 4 UNION ALL SELECT 4, 6) k ON k.largo <= "
    "CHAR_LENGTH(s.cuenta) GROUP BY LEFT(s.cuenta, k.largo), k.nivel) "
    "SELECT n.codigo, p.puc_nom, IF(p.puc_nat = 'Cre', 'Cre', 'Deb'), "
    "IF(LEFT(p.puc_ma, 3) = 'May', 'May', 'Aux'), n.nivel, "
    "IF(p.puc_nat = 'Cre', n.ac - n.ad, n.ad - n.ac), n.db, n.cr, "
    "IF(p.puc_nat = 'Cre', n.ac + n.cr - n.ad - n.db, n.ad + n.db - n.ac - n.cr) "
    "FROM n JOIN mae_puc p ON p.empresa = 1 AND p.puc_ano = 2026 AND p.puc_cod = "
    "RPAD(n.codigo, 20, '0') ORDER BY n.codigo";

// kBalance answers what the builder writes for the form, or the bench
// measures nothing.
void mismasFilas() {
  ejecutar(
      "INSERT INTO rep_corridas (usuario, codigo, inicio) VALUES ('bench', 'SP-BALPRU', NOW())");
  const std::string clave = bench::rawCells(conexion(), "SELECT LAST_INSERT_ID()")[0][0];
  ejecutar("CALL sp_rep_balpru(" + clave +
           ", 1, '2026-01-01', '2026-12-31', '1', '99999999999999999999', 0, NULL, NULL, NULL, "
           "NULL)");
  // The trial balance's read of its work table.
  std::string sql =
      "SELECT temp_cod, temp_nom, temp_nat, temp_ma, temp_niv, temp_sa, temp_db, temp_cr, temp_sf "
      "FROM rep_balpru WHERE corrida = ? ORDER BY temp_cod";
  sql.replace(sql.find('?'), 1, clave);
  const bool iguales = bench::rawCells(conexion(), sql) == bench::rawCells(conexion(), kBalance);
  ejecutar("DELETE FROM rep_balpru WHERE corrida = " + clave);
  ejecutar("DELETE FROM rep_corridas WHERE corrida = " + clave);
  if (!iguales) throw std::runtime_error("la línea base no lee las filas del balance");
  if (bench::rawAnswers(conexion(), bench::kLineasAuxGen) !=
      bench::rawAnswers(conexion(),
                        "CALL sp_reporte_ctbauxgen_lineas(1, '2026/01/01', "
                        "'2026/12/31', '1', '99999999999999999999', 's')"))
    throw std::runtime_error("la línea base no lee las líneas del auxiliar general");
}

// The balance's rows read and written.
void BM_BalanceRaw(benchmark::State& s) {
  for (auto _ : s) {
    std::ofstream out(archivoRaw(), std::ios::binary);
    escribir(out, bench::rawCells(conexion(), kBalance));
  }
}

// The balance's rows and every posting account's lines (one plain statement), written.
void BM_AuxiliarRaw(benchmark::State& s) {
  for (auto _ : s) {
    std::ofstream out(archivoRaw(), std::ios::binary);
    escribir(out, bench::rawCells(conexion(), kBalance));
    escribir(out, bench::rawAnswers(conexion(), bench::kLineasAuxGen));
  }
}

BENCHMARK(BM_Balance)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BalanceRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Auxiliar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AuxiliarRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("pos_contabilidad_bench", [] {
        generar();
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
  } pares[] = {
      {"BM_Balance", "BM_BalanceRaw", "el balance de prueba de un año en el punto de venta"},
      {"BM_Auxiliar", "BM_AuxiliarRaw", "el auxiliar general de un año en el punto de venta"},
  };
  for (const auto& p : pares)
    if (const double r = reporter.ratio(p.medido, p.base))
      bench::informarObjetivo(
          "pos_contabilidad_bench", p.que, r, t.at(p.medido).first, t.at(p.base).first,
          "one plain statement over the lines, written by hand (real time)", 1.3);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
