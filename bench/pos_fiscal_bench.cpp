// TeskalPOS's daily fiscal report of a register on a generated year of sales:
// 1M sale lines in 300,000 sales (TESKAL_BENCH_LINEAS scales it), a tenth of
// them at CAJA01 in March (its month of 30,000 sales), the rest over the year
// at four other registers, VAT at 0, 5 and 19 % (a quarter included in the
// price), one or two payment rows each. March of CAJA01 through the reports
// form, its data file written, against its four parts read raw through
// plain statements (goal: 1.5x).
//
//   ./teskal bench pos_fiscal_bench
// It creates and drops the database "teskal_bench_pos_fiscal".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_pos_reportes.h"
#include "bench/bench_server.h"
#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "platform/data/schema.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "pos/pos_forms.h"
#include "pos/reportes/frmreportes.h"

namespace {

using namespace teskal;
// The loader, the report session and main all take this one name, so the data generated, the
// report timed and the raw statements refer to the same database.
constexpr const char* kDatabase = "teskal_bench_pos_fiscal";

// The static opens the connection on the first call and hands the same one back afterwards.
// Loading, the comparison of rows and the raw reads therefore share one server session.
MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}
void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

// Master rows go in first, then sales, lines, sale values and payments. The last two are selected
// from tables filled just before, so their order matters.
void generar() {
  // The function conexion is passed uncalled, which leaves it to anioNuevo when to connect. The
  // pattern matches all four movement tables filled below: cab, det, ven and fpg.
  bench::anioNuevo(conexion, kDatabase, "^movinv_[a-z]+_2026$");
  const long lineas = bench::benchLines();
  // Multiplying before dividing keeps the integer result exact to the last unit: 1,000,000 lines
  // give 300,000 sales, and 15 lines give 4, where dividing first would give 3.
  const long ventas = lineas * 3 / 10;
  // Spliced as text into the date and voucher expressions. With 300000 sales, the last one at
  // CAJA01 falls 30000 * 31 DIV 30001 = 30 days after March 1, on March 31; without the + 1 in
  // that divisor it would land on April 1.
  const std::string v = std::to_string(ventas);
  // Part "d" picks up nit and dv from this row by joining cod to the sales' empresa, which is 1
  // throughout.
  ejecutar(
      "INSERT INTO empresas (cod, clasenit, rsocial, nit, dv) VALUES (1, '31', 'Andina', "
      "900123456, 7)");
  // com_fac = 1 is what lets the sales through: parts "a", "b" and "c" join this row and require
  // it, so with 0 they would find no sales.
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
      "(1, 'FP', 'Factura punto de venta', 1)");
  ejecutar("INSERT INTO mae_prod_fam (empresa, cod, nombre) " + bench::serie(10) +
           "SELECT 1, CONCAT('F', i), CONCAT('Familia ', i) FROM n");
  // Codes run from P0 to P499 (hence i - 1) to match the i % 500 used for the lines. Part "a"
  // joins products with an inner join, so a line whose code had no product would drop out.
  ejecutar("INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) " +
           bench::serie(500) +
           "SELECT 1, CONCAT('P', i - 1), CONCAT('Producto ', i - 1), CONCAT('F', 1 + i % 10) "
           "FROM n");
  // Every tenth sale at CAJA01 in March; the others over the year elsewhere.
  ejecutar(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, "
      "cab_comenta, crea_usuario) " +
      bench::serie(ventas) +
      "SELECT i, 1, 'FP', i, IF(i % 10 = 0, '2026-03-01' + INTERVAL (i DIV 10 * 31 DIV (" + v +
      " DIV 10 + 1)) DAY, MAKEDATE(2026, 1) + INTERVAL (i * 365 DIV " + v +
      ") DAY), IF(i % 97 = 0, 'Anulado', 'Activo'), IF(i % 10 = 0, 'CAJA01', "
      "CONCAT('CAJA0', 2 + i % 4)), 'bench' FROM n");
  ejecutar(
      "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_poriva, "
      "det_inciva) " +
      bench::serie(lineas) + "SELECT i, 1 + (i - 1) % " + v +
      ", CONCAT('P', i % 500), 1, -(1 + i % 5), ELT(1 + i % 3, 0, 5, 19), i % 4 = 0 FROM n");
  ejecutar(
      "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_cod, ven_cantidad, ven_total, "
      "ven_desc_val) SELECT cab_id, det_id, det_cod, -det_cantidad, -det_cantidad * 1000, "
      "IF(det_id % 7 = 0, 100, 0) FROM movinv_det_2026");
  // Each sale gets a cash row, and every third a card row too, so sale 30 counts as two
  // transactions in part "c". Amounts are fixed and do not follow the sale's total. Voided sales
  // get rows as well, which part "c" leaves out by cab_estado.
  ejecutar(
      "INSERT INTO movinv_fpg_2026 (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_valor) "
      "SELECT cab_id, 'Contado', '110505', 'Efectivo', 1000 FROM movinv_cab_2026 UNION ALL "
      "SELECT cab_id, 'Contado', '110510', 'T. Crédito', 500 FROM movinv_cab_2026 "
      "WHERE cab_id % 3 = 0");
  // Refreshes the optimizer's statistics after the bulk load, so that plans are chosen for the
  // tables as filled.
  ejecutar("ANALYZE TABLE movinv_cab_2026, movinv_det_2026, movinv_ven_2026, movinv_fpg_2026");
}

bench::SesionPos& sesion() {
  // The process id in the directory name keeps simultaneous runs from sharing files.
  static bench::SesionPos x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkposf-" + std::to_string(getpid())),
      "Comprobante Informe Diario Fiscal");
  return x;
}

void BM_Fiscal(benchmark::State& s) {
  // Taken before the loop, so building the session on first use stays out of the measured time.
  bench::SesionPos& x = sesion();
  for (auto _ : s) {
    x.generar();
    // Cleaning up between reports is needed for the next pass but is not part of the report, so
    // the clock stops for it.
    s.PauseTiming();
    x.limpiar();
    s.ResumeTiming();
  }
}

// The register's lines and vouchers of March, as the routine reads them.
#define TK_NETO_TOTAL "IF(d.det_inciva = 1, v.ven_total / (1 + d.det_poriva / 100), v.ven_total)"
// Takes the VAT out of a discount when the price includes it: 100 at 19 % becomes 100 / 1.19 =
// 84.03; otherwise the value stays as it is.
#define TK_NETO_DESC \
  "IF(d.det_inciva = 1, v.ven_desc_val / (1 + d.det_poriva / 100), v.ven_desc_val)"
// Ends inside the WHERE clause, so a user can append further AND conditions. The leading spaces
// keep adjacent literals from running together. Matching 'caja01' to the loaded 'CAJA01' relies on
// a case-insensitive collation.
#define TK_LINEAS                                                                              \
  "  FROM movinv_det_2026 d JOIN movinv_cab_2026 c ON c.cab_id = d.cab_id"                     \
  "  LEFT JOIN movinv_ven_2026 v ON v.cab_id = c.cab_id AND v.det_id = d.det_id"               \
  "  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip"               \
  " WHERE c.empresa = 1 AND t.com_fac = 1 AND c.cab_fec BETWEEN '2026/03/01' AND '2026/03/31'" \
  "   AND c.cab_comenta = 'caja01' AND c.cab_estado = 'Activo'"
// Leaves out the lines, so COUNT(*) counts sales, and leaves out cab_estado, so part "b" can count
// active and other sales separately.
#define TK_CABEZAS                                                                             \
  "  FROM movinv_cab_2026 c"                                                                   \
  "  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip"               \
  " WHERE c.empresa = 1 AND t.com_fac = 1 AND c.cab_fec BETWEEN '2026/03/01' AND '2026/03/31'" \
  "   AND c.cab_comenta = 'caja01'"

// The fiscal report's four parts (voucher ranges, articles, summary, payment
// means) of CAJA01 in March written out as plain statements.
const std::pair<const char*, const char*> kPartes[] = {
    {"d",
     "SELECT c.cab_tip, IFNULL(t.com_nom, '') AS com_nom,"
     "       MIN(CAST(c.cab_num AS DECIMAL(18, 0))) AS minimo,"
     "       MAX(CAST(c.cab_num AS DECIMAL(18, 0))) AS maximo, e.nit AS nit_emp, e.dv AS dv_emp"
     "  FROM movinv_det_2026 d JOIN movinv_cab_2026 c ON c.cab_id = d.cab_id"
     "  LEFT JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip"
     "  LEFT JOIN empresas e ON e.cod = c.empresa"
     " WHERE c.empresa = 1 AND c.cab_comenta = 'caja01'"
     "   AND c.cab_fec BETWEEN '2026/03/01' AND '2026/03/31'"
     " GROUP BY c.cab_tip, t.com_nom, e.nit, e.dv ORDER BY c.cab_tip"},
    {"a",
     "SELECT p.art_fam, f.nombre AS fam_nombre, d.det_cod, p.art_nombre,"
     "       SUM(d.det_cantidad) AS cantidad, d.det_poriva, 0 AS det_porico,"
     "       ROUND(SUM(" TK_NETO_TOTAL "), 2) AS total_base,"
     "       ROUND(SUM(" TK_NETO_DESC "), 2) AS descuentos"
     "  FROM movinv_det_2026 d JOIN movinv_cab_2026 c ON c.cab_id = d.cab_id"
     "  LEFT JOIN movinv_ven_2026 v ON v.cab_id = c.cab_id AND v.det_id = d.det_id"
     "  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip"
     "  JOIN mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod"
     "  LEFT JOIN mae_prod_fam f ON f.empresa = c.empresa AND f.cod = p.art_fam"
     " WHERE t.com_fac = 1 AND c.empresa = 1 AND c.cab_comenta = 'caja01'"
     "   AND c.cab_fec BETWEEN '2026/03/01' AND '2026/03/31' AND c.cab_estado = 'Activo'"
     " GROUP BY d.det_cod, d.det_poriva, f.nombre, p.art_nombre, p.art_fam"
     " ORDER BY p.art_fam, p.art_nombre"},
    {"b", "SELECT 1 AS titlin, 0 AS porcen, 0 AS valor1, COUNT(*) AS valor2" TK_CABEZAS
          "   AND c.cab_estado = 'Activo'"
          " UNION SELECT 2, 0, 0, COUNT(*)" TK_CABEZAS "   AND c.cab_estado <> 'Activo'"
          " UNION SELECT 3, 0, 0, IFNULL(ROUND(SUM(" TK_NETO_TOTAL "), 0), 0)" TK_LINEAS
          " UNION SELECT 4, 0, IFNULL(ROUND(SUM(IF(d.det_poriva = 0, v.ven_total, 0)), 0), 0), "
          "0" TK_LINEAS " UNION (SELECT 5, d.det_poriva, ROUND(SUM(" TK_NETO_TOTAL
          "), 0), 0" TK_LINEAS "   AND d.det_poriva <> 0 GROUP BY d.det_poriva)"
          " UNION SELECT 6, 0, 0, IFNULL(ROUND(SUM(" TK_NETO_DESC "), 0), 0)" TK_LINEAS
          " UNION (SELECT 7, d.det_poriva, 0, IFNULL(SUM(IF(d.det_inciva = 1,"
          " ROUND((v.ven_total / (1 + (d.det_poriva / 100)) - v.ven_desc_val /"
          " (1 + (d.det_poriva / 100))) * (d.det_poriva / 100), 0),"
          " (v.ven_total - v.ven_desc_val) * (d.det_poriva / 100))), 0)" TK_LINEAS
          "   AND d.det_poriva <> 0 GROUP BY d.det_poriva)"
          " ORDER BY titlin, porcen"},
    {"c",
     "SELECT p.fpg_fpago AS tmp_fpago, p.fpg_tipo AS tmp_tipo,"
     "       CAST(COUNT(*) AS DECIMAL(16, 2)) AS tmp_transac,"
     "       CAST(SUM(p.fpg_valor) AS DECIMAL(16, 2)) AS tmp_valor"
     "  FROM movinv_cab_2026 c"
     "  JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip"
     "   AND t.com_fac = 1"
     "  JOIN movinv_fpg_2026 p ON p.cab_id = c.cab_id"
     " WHERE c.empresa = 1 AND c.cab_fec BETWEEN '2026/03/01' AND '2026/03/31'"
     "   AND c.cab_comenta = 'caja01' AND c.cab_estado = 'Activo'"
     " GROUP BY p.fpg_fpago, p.fpg_tipo ORDER BY p.fpg_fpago, p.fpg_tipo"},
};

// A part's rows in order, for comparing answers whose ties (a product at two
// rates) the server may list either way.
std::vector<std::vector<std::string>> ordenadas(std::vector<std::vector<std::string>> filas) {
  // Sorts the function's own copy, whole rows compared cell by cell. Repeated rows stay, so a
  // differing number of them still shows as a difference.
  std::sort(filas.begin(), filas.end());
  return filas;
}

// The report's four parts read raw through plain statements; each reads the
// routine's rows, checked once before timing.
void BM_FiscalRaw(benchmark::State& s) {
  // Runs ahead of the timed loop, and compares content only, not the order of rows.
  for (const auto& [parte, sql] : kPartes)
    if (ordenadas(bench::rawCells(conexion(), sql)) !=
        ordenadas(bench::rawAnswers(conexion(),
                                    std::string("CALL sp_reporte_ventas_fiscal_caja(1, 'caja01', "
                                                "'2026/03/01', '2026/03/31', '") +
                                        parte + "')"))) {
      s.SkipWithError(
          (std::string("la parte ") + parte + " no lee las filas de la rutina").c_str());
      // Leaves before the loop, so a statement that answers something else yields no time to
      // compare against.
      return;
    }
  std::size_t filas = 0;
  // One iteration reads all four parts, the counterpart of one whole report in BM_Fiscal.
  for (auto _ : s)
    for (const auto& [parte, sql] : kPartes) filas += bench::rawReadFirst(conexion(), sql);
  // Averages over the iterations, in floating point so that no fraction is cut off.
  s.counters["filas"] = static_cast<double>(filas) / static_cast<double>(s.iterations());
}

BENCHMARK(BM_Fiscal)->Unit(benchmark::kMillisecond)->Iterations(3);
// The function names registered here must stay equal to the strings main passes, which pick out
// the measured and the base benchmark.
BENCHMARK(BM_FiscalRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a platform already set in the environment. It has to come before Qt starts,
  // since Qt reads the variable then; offscreen needs no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return bench::medirContraBase(&argc, argv, "pos_fiscal_bench", kDatabase, generar, "BM_Fiscal",
                                "BM_FiscalRaw", "el informe diario fiscal de una caja en un mes",
                                "its four parts read raw through plain statements (real time)", 1.5,
                                {"--benchmark_enable_random_interleaving=true"});
}
