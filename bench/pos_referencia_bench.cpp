// TeskalPOS's "Ventas por Referencia" on a generated month of 50,000 sale
// lines in 15,000 sales and notes (TESKAL_BENCH_LINEAS / 20 scales it), 500
// products in families, groups and subgroups, VAT at 0, 5 and 19 % (a quarter
// included in the price): grouped, through the reports form and its data
// file, against its statement read raw and its rows written by hand (goal:
// 1.5x).
//
//   ./teskal bench pos_referencia_bench
// It creates and drops the database "teskal_bench_pos_referencia".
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
#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "platform/data/schema.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "pos/pos_forms.h"
#include "pos/reportes/frmreportes.h"
#include "reporting/ventas/ventas_referencias.h"

namespace {

using namespace teskal;
constexpr const char* kDatabase = "teskal_bench_pos_referencia";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}
void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

void generar() {
  bench::anioNuevo(conexion, kDatabase, "^movinv_[a-z]+_2026$");
  // A month of 50,000 lines at the default scale, in 15,000 sales.
  const long lineas = bench::benchLines() / 20;
  const long ventas = lineas * 3 / 10;
  const std::string v = std::to_string(ventas);
  ejecutar(
      "INSERT INTO empresas (cod, clasenit, rsocial, nit, dv) VALUES (1, '31', 'Andina', "
      "900123456, 7)");
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not) VALUES "
      "(1, 'FP', 'Factura punto de venta', 1, 0), (1, 'NC', 'Nota crédito', 0, 1)");
  ejecutar("INSERT INTO mae_prod_fam (empresa, cod, nombre) " + bench::serie(10) +
           "SELECT 1, CONCAT('F', i), CONCAT('Familia ', i) FROM n");
  ejecutar("INSERT INTO mae_prod_gru (empresa, cod, nombre) " + bench::serie(20) +
           "SELECT 1, CONCAT('G', i), CONCAT('Grupo ', i) FROM n");
  ejecutar("INSERT INTO mae_prod_sub (empresa, cod, nombre) " + bench::serie(40) +
           "SELECT 1, CONCAT('S', i), CONCAT('Subgrupo ', i) FROM n");
  ejecutar(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, "
      "art_sub) " +
      bench::serie(500) +
      "SELECT 1, CONCAT('P', i - 1), CONCAT('Producto ', i - 1), CONCAT('F', 1 + i % 10), "
      "CONCAT('G', 1 + i % 20), CONCAT('S', 1 + i % 40) FROM n");
  // March: every 50th document a credit note, every 97th voided.
  ejecutar(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, "
      "cab_comenta, crea_usuario) " +
      bench::serie(ventas) +
      "SELECT i, 1, IF(i % 50 = 0, 'NC', 'FP'), i, '2026-03-01' + INTERVAL (i * 31 DIV (" + v +
      " + 1)) DAY, IF(i % 97 = 0, 'Anulado', 'Activo'), 'CAJA01', 'bench' FROM n");
  ejecutar(
      "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total, "
      "det_poriva, det_inciva) " +
      bench::serie(lineas) + "SELECT i, 1 + (i - 1) % " + v +
      ", CONCAT('P', i % 500), 1, -(1 + i % 5), -(1 + i % 5) * 700, ELT(1 + i % 3, 0, 5, 19), "
      "i % 4 = 0 FROM n");
  ejecutar(
      "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_cod, ven_cantidad, ven_total) "
      "SELECT cab_id, det_id, det_cod, -det_cantidad, -det_cantidad * 1000 FROM movinv_det_2026");
  ejecutar("ANALYZE TABLE movinv_cab_2026, movinv_det_2026, movinv_ven_2026");
}

bench::SesionPos& sesion() {
  static bench::SesionPos x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkposr-" + std::to_string(getpid())),
      "Ventas por Referencia");
  return x;
}

void BM_Referencia(benchmark::State& s) {
  bench::SesionPos& x = sesion();
  for (auto _ : s) {
    x.generar();
    s.PauseTiming();
    x.limpiar();
    s.ResumeTiming();
  }
}

// The same statement with its values written in, read raw, and its rows
// written by hand one line each.
void BM_ReferenciaRaw(benchmark::State& s) {
  bench::crudoAArchivo(s, conexion(),
                       data::substituteYear(reporting::sentenciaReferenciaPuntoDeVenta(), "2026"),
                       {"1", "'2026/03/01'", "'2026/03/31'"}, "tkposr");
}

BENCHMARK(BM_Referencia)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReferenciaRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return bench::medirContraBase(&argc, argv, "pos_referencia_bench", kDatabase, generar,
                                "BM_Referencia", "BM_ReferenciaRaw",
                                "las ventas por referencia de un mes en el punto de venta",
                                "its statement read raw and written by hand (real time)", 1.5,
                                {"--benchmark_enable_random_interleaving=true"});
}
