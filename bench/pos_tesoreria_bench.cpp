// TeskalPOS's "Cuentas por Cobrar - Edades" at the year's end over 100,000
// receivable lines of a generated year (TESKAL_BENCH_LINEAS / 10 scales it),
// each with its control document (20,000 documents of 5,000 customers, in
// 33,000 vouchers), detailed, through the reports form and its data file,
// against its statement read raw and its rows written by hand (goal: 1.5x).
//
//   ./teskal bench pos_tesoreria_bench
// It creates and drops the database "teskal_bench_pos_tesoreria".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_pos_reportes.h"
#include "bench/bench_server.h"
#include "platform/data/year.h"
#include "pos/reportes/tesoreria/tesoreria.h"
#include "reporting/cartera/cartera.h"

namespace {

using namespace teskal;
constexpr const char* kDatabase = "teskal_bench_pos_tesoreria";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}
void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

void generar() {
  bench::anioNuevo(conexion, kDatabase, "^movctb_[a-z]+_2026$");
  const long lineas = bench::benchLines() / 10;
  const long vouchers = lineas / 3;
  const std::string v = std::to_string(vouchers);
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_ter, "
      "puc_tipo_cxc) VALUES (1, 2026, RPAD('130505', 20, '0'), 'Clientes', 'Deb', 1, 1)");
  ejecutar("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) " + bench::serie(5000) +
           "SELECT 800000000 + i, CONCAT('Cliente ', i) FROM n");
  ejecutar(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) " +
      bench::serie(vouchers) + "SELECT i, 1, IF(i % 3 = 0, 'RC', 'FV'), i, MAKEDATE(2026, 1) + " +
      "INTERVAL (i * 365 DIV (" + v + " + 1)) DAY, IF(i % 97 = 0, 'Anulado', 'Activo') FROM n");
  // Invoices debit the receivable, receipts credit part of it.
  ejecutar(
      "INSERT INTO movctb_det_2026 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_debito, "
      "lmov_credito) " +
      bench::serie(lineas) + "SELECT i, 1 + (i - 1) % " + v +
      ", '130505', 800000001 + (i * 13) % 5000, IF(i % 3, (i % 1000) * 10, 0), "
      "IF(i % 3, 0, (i % 1000) * 4) FROM n");
  ejecutar(
      "INSERT INTO movctb_doc_2026 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, "
      "ldoc_vence) SELECT d.mov_id, d.lmov_id, 'FV', d.lmov_id % 20000, c.mov_fec, "
      "c.mov_fec + INTERVAL 30 DAY FROM movctb_det_2026 d JOIN movctb_cab_2026 c ON c.id = "
      "d.mov_id");
  ejecutar("ANALYZE TABLE movctb_det_2026, movctb_cab_2026, movctb_doc_2026");
}

bench::SesionPos& sesion() {
  static bench::SesionPos x(
      kDatabase, std::filesystem::temp_directory_path() / ("tkpost-" + std::to_string(getpid())),
      "Cuentas por Cobrar - Edades");
  return x;
}

void BM_Edades(benchmark::State& s) {
  bench::SesionPos& x = sesion();
  x.f->datePicker("DTPicker1").setValue("2026/12/31");
  x.f->check("ChkDetallado").setValue(1);
  for (auto _ : s) {
    x.generar();
    s.PauseTiming();
    x.limpiar();
    s.ResumeTiming();
  }
}

// The same statement with its values written in, read raw, and its rows
// written by hand one line each.
void BM_EdadesRaw(benchmark::State& s) {
  bench::crudoAArchivo(s, conexion(),
                       data::substituteYear(reporting::sentenciaEdades(
                                                reporting::Cartera::Cobrar, false, false, 0, true,
                                                false, reporting::formaCarteraPuntoDeVenta()),
                                            "2026"),
                       {"'2026/12/31'", "1", "'2026/12/31'", "1", "1", "1", "1", "1"}, "tkpost");
}

BENCHMARK(BM_Edades)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EdadesRaw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string que =
      "las edades de cartera del punto de venta (" + bench::lineas(bench::benchLines() / 10) + ")";
  return bench::medirContraBase(&argc, argv, "pos_tesoreria_bench", kDatabase, generar, "BM_Edades",
                                "BM_EdadesRaw", que.c_str(),
                                "its statement read raw and written by hand (real time)", 1.5,
                                {"--benchmark_enable_random_interleaving=true"});
}
