// TeskalPOS's daily fiscal report of a register on a generated year of sales:
// 1M sale lines in 300,000 sales (TESKAL_BENCH_LINEAS scales it), a tenth of
// them at CAJA01 in March (its month of 30,000 sales), the rest over the year
// at four other registers, VAT at 0, 5 and 19 % (a quarter included in the
// price), one or two payment rows each. March of CAJA01 through the reports
// form, its data file written, against its routine's four parts read raw (goal:
// 1.5x).
//
//   ./teskal bench pos_fiscal_bench
// It creates and drops the database "teskal_bench_pos_fiscal".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_pos_reportes.h"
#include "bench/bench_server.h"
#include "common/pos_records.h"
#include "common/session_records.h"
#include "platform/data/schema.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "pos/pos_forms.h"
#include "pos/reportes/frmreportes.h"

namespace {

using namespace teskal;
constexpr const char* kDatabase = "teskal_bench_pos_fiscal";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}
void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

void generar() {
  bench::anioNuevo(conexion, kDatabase, "^movinv_[a-z]+_2026$");
  const long lineas = bench::benchLines();
  const long ventas = lineas * 3 / 10;
  const std::string v = std::to_string(ventas);
  ejecutar(
      "INSERT INTO empresas (cod, clasenit, rsocial, nit, dv) VALUES (1, '31', 'Andina', "
      "900123456, 7)");
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
      "(1, 'FP', 'Factura punto de venta', 1)");
  ejecutar("INSERT INTO mae_prod_fam (empresa, cod, nombre) " + bench::serie(10) +
           "SELECT 1, CONCAT('F', i), CONCAT('Familia ', i) FROM n");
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
  ejecutar(
      "INSERT INTO movinv_fpg_2026 (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_valor) "
      "SELECT cab_id, 'Contado', '110505', 'Efectivo', 1000 FROM movinv_cab_2026 UNION ALL "
      "SELECT cab_id, 'Contado', '110510', 'T. Crédito', 500 FROM movinv_cab_2026 "
      "WHERE cab_id % 3 = 0");
  ejecutar("ANALYZE TABLE movinv_cab_2026, movinv_det_2026, movinv_ven_2026, movinv_fpg_2026");
}

bench::SesionPos& sesion() {
  static bench::SesionPos x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkposf-" + std::to_string(getpid())),
      "Comprobante Informe Diario Fiscal");
  return x;
}

void BM_Fiscal(benchmark::State& s) {
  bench::SesionPos& x = sesion();
  for (auto _ : s) {
    x.generar();
    s.PauseTiming();
    x.limpiar();
    s.ResumeTiming();
  }
}

// The routine's four parts with their values written in, read raw.
void BM_FiscalRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    for (const char* parte : {"d", "a", "b", "c"})
      filas = bench::rawReadFirst(
          conexion(), std::string("CALL sp_reporte_ventas_fiscal_caja(1, 'caja01', '2026/03/01', "
                                  "'2026/03/31', '") +
                          parte + "')");
  s.counters["filas"] = static_cast<double>(filas);
}

BENCHMARK(BM_Fiscal)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FiscalRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return bench::medirContraBase(&argc, argv, "pos_fiscal_bench", kDatabase, generar, "BM_Fiscal",
                                "BM_FiscalRaw", "el informe diario fiscal de una caja en un mes",
                                "its routine's four parts read raw (real time)", 1.5,
                                {"--benchmark_enable_random_interleaving=true"});
}
