// The sales totals on generated years of sales (2024 to 2026, each of
// TESKAL_BENCH_LINEAS lines, a million unless told, in headers of ten lines:
// invoices and one credit note in ten, one voided in fifty, five branches,
// twenty sellers, 5,000 customers, each header with one of 200 physicians),
// each beside its raw baseline:
//   - the year's sales by customer through the reports form, its data file
//     written, against the plain grouped statement read raw (goal: 1.5x);
//   - the comparative sales by physician over the three years through the
//     reports form against the plain grouped statement of the three years
//     read raw (goal: 1.5x);
//   - the year's margin by reference (every level, by code) through the
//     reports form against the plain grouped statement by product read raw
//     (goal: 1.5x); the 500 products in 5 families, 10 groups, 20 subgroups.
//
//   ./teskal bench ventas_totales_bench
// It creates and drops the database "teskal_bench_ventas_totales".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_ventas_totales";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

std::size_t leer(const std::string& sql) { return bench::rawReadFirst(conexion(), sql); }

// main drops the database at its end, so finding the years already there means that an earlier run
// stopped before that point; generar then reuses them.
bool yaGenerado() { return bench::anioYaGenerado(conexion, "movinv_ven_2024", "movinv_det_2024"); }

// Fills the four tables of one year. The headers come first because the physicians' rows are read
// from them, and the lines come before the sale values, which are read from the lines.
void generarAnio(int anio, long lineas) {
  const std::string a = std::to_string(anio);
  // Ten lines a header: a million lines make 100,000 headers.
  const long cabezas = lineas / 10;
  // Ids of their own per year, so the three years' sums differ.
  const std::string base = std::to_string((anio - 2024) * 1000000L);
  // Dividing by the headers plus one keeps the day offset below 365: header 100,000 gets 364,
  // which is 31 December, or the 30th in the leap year 2024. Multiples of 50 are also multiples of
  // 10, so the voided headers are all credit notes. As 7 shares no factor with 5000, any 5,000
  // headers in a row reach every customer once.
  ejecutar("INSERT INTO movinv_cab_" + a +
           " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_suc, cab_cen, cab_zon, "
           "cab_ven, cab_nit, crea_usuario) "
           "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(cabezas) + ") SELECT " + base +
           " + i, 1, IF(i % 10 = 0, 'NC', 'FV'), i, MAKEDATE(" + a +
           ", 1) + INTERVAL (i * 365 DIV " + std::to_string(cabezas + 1) +
           ") DAY, IF(i % 50 = 0, 'Anulado', 'Activo'), CONCAT('S', i % 5), CONCAT('C', i % 3), "
           "CONCAT('Z', i % 4), 71000000 + i % 20, 800000000 + (i * 7) % 5000, 'bench' FROM n");
  ejecutar(
      "INSERT INTO movinv_det_" + a +
      " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_poriva, det_inciva) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(lineas) + ") SELECT i, " + base + " + 1 + (i - 1) % " +
      std::to_string(cabezas) +
      ", CONCAT('P', i % 500), 1, 1 + i % 5, 300 + i % 400, IF(i % 3 = 0, 0, 19), i % 2 FROM n");
  ejecutar("INSERT INTO movinv_ven_" + a +
           " (cab_id, det_id, ven_cod, ven_cantidad, ven_total, ven_desc_val) "
           "SELECT cab_id, det_id, det_cod, det_cantidad, 1000 + det_id % 977, "
           "IF(det_id % 7 = 0, 50, 0) FROM movinv_det_" +
           a);
  // The physician's number is picked by the header's id, within the 200 that generar names in
  // mae_terceros.
  ejecutar("INSERT INTO movinv_quorvantis_" + a +
           " (cab_id, cab_ano, quov_doctor) SELECT cab_id, " + a +
           ", 79000000 + cab_id % 200 FROM movinv_cab_" + a);
  // Updates the optimizer's statistics once the year is loaded, for the report's statements and
  // the raw ones alike.
  ejecutar("ANALYZE TABLE movinv_cab_" + a + ", movinv_det_" + a + ", movinv_ven_" + a +
           ", movinv_quorvantis_" + a);
}

// Builds the schema, then the reference lists, then the years. The number ranges and code patterns
// in the lists must match those that generarAnio writes, or the joins would find no name or no
// product.
void generar() {
  if (yaGenerado()) return;
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t, {false, 2026});
  // These tables must exist before the triggers are listed below, because the list is taken from
  // the tables of the three years; triggers created later would stay in place during the load.
  ejecutar("CALL sp_crear_tablas_anio(2024)");
  ejecutar("CALL sp_crear_tablas_anio(2025)");
  // Loaded in bulk without the year tables' triggers (audit, stamps, totals).
  for (const auto& fila : bench::rawCells(
           conexion(),
           "SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = "
           "DATABASE() AND event_object_table REGEXP '^movinv_[a-z]+_202[456]$'"))
    ejecutar("DROP TRIGGER IF EXISTS `" + fila[0] + "`");
  // A recursive series stops at this limit, and the longest one here takes a step for each line,
  // so the limit must be above the line count. It is a session setting and works because the
  // inserts go through the same connection.
  ejecutar("SET SESSION max_recursive_iterations = 100000000");
  // The two flags decide how the baselines count a header: com_fac adds its lines as sales and
  // com_not takes them off as returns.
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not) VALUES "
      "(1, 'FV', 'Factura', 1, 0), (1, 'NC', 'Nota crédito', 0, 1)");
  // One series serves three ranges: 5,000 customers from 800000000, 200 physicians from 79000000
  // and 20 sellers from 71000000.
  ejecutar(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 4999) "
      "SELECT 800000000 + i, CONCAT('Cliente ', i) FROM n UNION ALL "
      "SELECT 79000000 + i, CONCAT('Médico ', i) FROM n WHERE i < 200 UNION ALL "
      "SELECT 71000000 + i, CONCAT('Vendedor ', i) FROM n WHERE i < 20");
  // The levels nest because 5 divides 10 and 10 divides 20: a subgroup lies in a single group, and
  // a group in a single family. P27 gets F2, G7 and S7.
  ejecutar(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
      "SELECT 1, CONCAT('P', i), CONCAT('Producto ', i), CONCAT('F', i % 5), CONCAT('G', i % 10), "
      "CONCAT('S', i % 20) FROM n");
  // The bound in this series and in the next two is one less than the divisor used for the
  // products above, so each code that a product carries has its name.
  ejecutar(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre) WITH RECURSIVE n AS (SELECT 0 AS i UNION "
      "ALL SELECT i + 1 FROM n WHERE i < 4) SELECT 1, CONCAT('F', i), CONCAT('Familia ', i) FROM "
      "n");
  ejecutar(
      "INSERT INTO mae_prod_gru (empresa, cod, nombre) WITH RECURSIVE n AS (SELECT 0 AS i UNION "
      "ALL SELECT i + 1 FROM n WHERE i < 9) SELECT 1, CONCAT('G', i), CONCAT('Grupo ', i) FROM n");
  ejecutar(
      "INSERT INTO mae_prod_sub (empresa, cod, nombre) WITH RECURSIVE n AS (SELECT 0 AS i UNION "
      "ALL SELECT i + 1 FROM n WHERE i < 19) SELECT 1, CONCAT('S', i), CONCAT('Subgrupo ', i) "
      "FROM n");
  const long lineas = bench::benchLines();
  // Each year gets the full line count, so the default load is three million lines.
  for (int anio : {2024, 2025, 2026}) generarAnio(anio, lineas);
}

bench::SesionReportes& sesion() {
  // Set before the static session is first built, and again on each later call, since this line
  // stands outside the static's initialisation.
  linkageEmpresa().tipo = "Quorvantis";
  static bench::SesionReportes x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkvt-" + std::to_string(getpid())));
  return x;
}

// The form is shared with the other two reports. This one sets no box after elegir, so it runs on
// the values the form then holds.
void BM_Cliente(benchmark::State& s) {
  bench::SesionReportes& x = sesion();
  x.elegir("Ventas Acumuladas por Cliente");
  for (auto _ : s) {
    x.generarSinFallos();
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

// The customers' sums, plainly grouped, read raw.
void BM_ClienteRaw(benchmark::State& s) {
  // Sales, discounts and returns go to separate columns, the last two as negatives: an invoice
  // line of 1007 with a discount of 50 adds 1007 and -50. On a credit note the line adds only
  // -1007, in the third column; its discount is not counted. The left joins keep headers without
  // lines.
  std::size_t filas = 0;
  for (auto _ : s)
    filas = leer(
        "SELECT c.cab_nit, MAX(t.TER_NOMBRE) AS nombre, SUM(IF(k.com_fac = 1, v.ven_total, 0)), "
        "SUM(IF(k.com_fac = 1, -v.ven_desc_val, 0)), SUM(IF(k.com_not = 1, -v.ven_total, 0)) "
        "FROM movinv_cab_2026 c JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = "
        "c.cab_tip LEFT JOIN movinv_det_2026 d ON d.cab_id = c.cab_id LEFT JOIN movinv_ven_2026 "
        "v ON v.cab_id = c.cab_id AND v.det_id = d.det_id LEFT JOIN mae_terceros t ON t.TER_NIT "
        "= c.cab_nit WHERE c.empresa = 1 AND c.cab_estado = 'Activo' AND c.cab_fec BETWEEN "
        "'2026-01-01' AND '2026-12-31' GROUP BY c.cab_nit ORDER BY nombre");
  s.counters["filas"] = static_cast<double>(filas);
}

void BM_Comparativo(benchmark::State& s) {
  bench::SesionReportes& x = sesion();
  x.elegir("Ventas Comparativas por Médico");
  // Only the last of the three years is given to the form; the baseline names 2024, 2025 and 2026
  // itself.
  x.f->text("TxtAno").setText("2026");
  for (auto _ : s) {
    x.generarSinFallos();
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

// The three years' nets per physician, plainly grouped, read raw.
void BM_ComparativoRaw(benchmark::State& s) {
  // Each year is summed by physician in a select of its own before the three are joined, so the
  // outer statement handles at most three rows a physician instead of every line. The separator is
  // put before the second and third parts only.
  std::string partes;
  for (const char* a : {"2024", "2025", "2026"})
    partes += std::string(partes.empty() ? "" : " UNION ALL ") + "SELECT q.quov_doctor AS nit, " +
              a +
              " AS anio, SUM(IF(k.com_fac = 1, v.ven_total - v.ven_desc_val, 0) - IF(k.com_not = "
              "1, v.ven_total, 0)) AS valor FROM movinv_cab_" +
              a +
              " c JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = c.cab_tip "
              "JOIN movinv_quorvantis_" +
              a + " q ON q.cab_id = c.cab_id LEFT JOIN movinv_det_" + a +
              " d ON d.cab_id = c.cab_id LEFT JOIN movinv_ven_" + a +
              " v ON v.cab_id = c.cab_id AND v.det_id = d.det_id WHERE c.empresa = 1 AND "
              "c.cab_estado = 'Activo' GROUP BY q.quov_doctor";
  // Turns the years into columns: a physician's rows for 2024, 2025 and 2026 become one row with
  // three sums, where a year without sales shows 0.
  const std::string sql =
      "SELECT x.nit, MAX(t.TER_NOMBRE) AS nombre, SUM(IF(x.anio = 2024, x.valor, 0)), "
      "SUM(IF(x.anio = 2025, x.valor, 0)), SUM(IF(x.anio = 2026, x.valor, 0)) FROM (" +
      partes + ") x LEFT JOIN mae_terceros t ON t.TER_NIT = x.nit GROUP BY x.nit ORDER BY nombre";
  std::size_t filas = 0;
  for (auto _ : s) filas = leer(sql);
  s.counters["filas"] = static_cast<double>(filas);
}

// The dates cover the same year as the baseline, and level 4 matches its four grouping columns:
// family, group, subgroup and product. A change to either must be made on both sides.
void BM_MargenRef(benchmark::State& s) {
  bench::SesionReportes& x = sesion();
  x.elegir("Utilidad en Ventas por Referencia");
  x.f->datePicker("DTPicker1").setValue("2026/01/01");
  x.f->datePicker("DTPicker2").setValue("2026/12/31");
  x.f->combo("CboFam").select(1);
  x.f->option("OptCodigo").setValue(true);
  x.f->text("TxtNivel").setText("4");
  for (auto _ : s) {
    x.generarSinFallos();
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

// The year's quantity, cost and value per product, plainly grouped, read raw.
void BM_MargenRefRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas = leer(
        "SELECT a.art_fam, a.art_gru, a.art_sub, d.det_cod, MAX(a.art_nombre), "
        "SUM(IF(k.com_not = 1, -1, 1) * ABS(d.det_cantidad)), "
        "SUM(IF(k.com_not = 1, -1, 1) * ABS(d.det_cantidad) * d.det_cosuni), "
        "SUM(IF(k.com_not = 1, -1, 1) * (v.ven_total - v.ven_desc_val)) "
        "FROM movinv_cab_2026 c JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = "
        "c.cab_tip JOIN movinv_det_2026 d ON d.cab_id = c.cab_id LEFT JOIN movinv_ven_2026 v ON "
        "v.cab_id = d.cab_id AND v.det_id = d.det_id LEFT JOIN mae_productos a ON a.empresa = "
        "c.empresa AND a.art_codigo = d.det_cod WHERE c.empresa = 1 AND c.cab_estado = 'Activo' "
        "AND c.cab_fec BETWEEN '2026-01-01' AND '2026-12-31' "
        "GROUP BY a.art_fam, a.art_gru, a.art_sub, d.det_cod ORDER BY 1, 2, 3, 4");
  s.counters["filas"] = static_cast<double>(filas);
}

// One call a repetition: at 1M lines a call takes 6 to 18 s, and three a
// repetition made the bench's measures some 17 minutes after 1.5 of laying
// down its years.
BENCHMARK(BM_Cliente)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ClienteRaw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Comparativo)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ComparativoRaw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MargenRef)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MargenRefRaw)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the reports form needs no display
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  // Returning here skips the drop at the end, so whatever was generated stays on the server.
  if (!bench::preparar("ventas_totales_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A measured benchmark, its baseline and the words for the report. que is a std::string because
  // its text is put together at run time with the line count; the others point to literals.
  struct Par {
    const char* medido;
    const char* base;
    std::string que;
    const char* contra;
  };
  // A pair whose ratio is zero is passed over. The names must be those of the registered
  // functions, because they are the keys into the medians.
  for (const Par& p :
       {Par{"BM_Cliente", "BM_ClienteRaw",
            bench::unir(
                {"las ventas de un año (", bench::lineas(bench::benchLines()), ") por cliente"}),
            "the plain grouped statement read raw (real time)"},
        Par{"BM_Comparativo", "BM_ComparativoRaw",
            bench::unir({"las ventas comparativas por médico de tres años (",
                         bench::lineas(3 * bench::benchLines(), 3 * bench::benchLines()), ")"}),
            "the plain grouped statement of the three years read raw (real time)"},
        Par{"BM_MargenRef", "BM_MargenRefRaw",
            bench::unir({"la utilidad por referencia de un año (",
                         bench::lineas(bench::benchLines()), "), los cuatro niveles"}),
            "the plain grouped statement by product read raw (real time)"}})
    if (const double r = reporter.ratio(p.medido, p.base))
      bench::informarObjetivo("ventas_totales_bench", p.que, r, reporter.medians.at(p.medido).first,
                              reporter.medians.at(p.base).first, p.contra, 1.5);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
