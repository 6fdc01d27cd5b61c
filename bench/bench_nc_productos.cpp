// The lines a credit note may still return: sp_nc_productos on a 1,000-line
// invoice of 20 products (every tenth line with two lots) against which 20
// earlier notes returned a unit of ten lines each, against a plain select of
// the same invoice's lines with their sale, lots and serials. Both on a raw
// connection, every row read, the repetitions interleaved. Prints the ratio
// of the medians (target: 2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_nc_productos
// It creates and drops the database "teskal_bench_nc_productos".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_nc_productos";
constexpr int kLineas = 1000;
constexpr int kNotas = 20;

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("CALL sp_crear_tablas_anio(2026)");
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
      "com_fac_tiponot) VALUES (1, 'FV', 'FACTURA', 1, 0, ''), (1, 'NC', 'NOTA CRÉDITO', 0, 1, "
      "'C')");
  c.execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen, puc_dev) VALUES (1, '19', "
      "'GENERAL', 19, '240805', '240810')");
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) VALUES "
      "(1, 1, 'FV', 'A-1', '2026-03-02', 800100200)");
  c.execute(
      "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total, det_codiva, det_poriva, det_inv, det_lot) SELECT seq, 1, CONCAT('P', seq % "
      "20), 1, -10, 1000, -10000, '19', 19, 1, seq % 10 = 0 FROM seq_1_to_" +
      std::to_string(kLineas));
  c.execute(
      "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, "
      "ven_total) SELECT 1, det_id, det_cod, 10, 1500, 15000 FROM movinv_det_2026 WHERE cab_id "
      "= 1");
  c.execute(
      "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) SELECT "
      "1, det_id, CONCAT('L', det_id, '-', s.seq), '2027-01-31', -5 FROM movinv_det_2026 JOIN "
      "seq_1_to_2 s WHERE cab_id = 1 AND det_lot = 1");
  for (int n = 1; n <= kNotas; ++n) {
    c.execute(
        "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_ctrl_doc, cab_ctrl_num) VALUES (?, 1, 'NC', ?, '2026-03-10', 800100200, 'FV', "
        "'A-1')",
        {100 + n, std::to_string(n)});
    c.execute(
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
        "det_poriva) SELECT ?, CONCAT('P', seq % 20), 1, 1, '19', 19 FROM seq_1_to_10",
        {100 + n});
    // What the note returned, kept on the invoice's units as its save keeps it.
    c.execute("CALL sp_kernel_marcar_devuelto(1, 2026, ?, 1)", {100 + n});
  }
  // The statistics a server keeps of tables this size once their rows are in;
  // read while still empty they lead the routine's join astray (3 s a call).
  c.execute(
      "ANALYZE TABLE movinv_cab_2026, movinv_det_2026, movinv_ven_2026, movinv_lot_2026, "
      "movinv_ser_2026");
}

void BM_NcProductos(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  std::size_t filas = 0;
  for (auto _ : state) filas = bench::rawReadFirst(m, "CALL sp_nc_productos(1, 2026, 1)");
  state.counters["filas"] = static_cast<double>(filas);
  mysql_close(m);
}

// The invoice's lines with their sale, VAT account, lots and serials.
void BM_LineasCrudas(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  std::size_t filas = 0;
  for (auto _ : state)
    filas = bench::rawReadFirst(
        m,
        "SELECT c.cab_nit_suc, c.cab_suc, c.cab_cen, c.cab_proy, c.cab_zon, c.cab_ven, "
        "d.det_cod, d.det_inv, d.det_ser, d.det_lot, IFNULL(ABS(l.lot_cantidad), "
        "ABS(d.det_cantidad)), d.det_bod, v.ven_valuni, v.ven_total, d.det_codiva, d.det_poriva, "
        "d.det_inciva, i.puc_dev, l.lot_lote, l.lot_fecven, d.det_cosuni, d.det_total, "
        "s.ser_serie, s.ser_marca, s.ser_motor, s.ser_chasis, s.ser_color, s.ser_anof, "
        "s.ser_anom FROM movinv_cab_2026 c JOIN movinv_det_2026 d ON d.cab_id = c.cab_id LEFT "
        "JOIN movinv_ven_2026 v ON v.cab_id = d.cab_id AND v.det_id = d.det_id LEFT JOIN "
        "movinv_lot_2026 l ON l.cab_id = d.cab_id AND l.det_id = d.det_id LEFT JOIN "
        "movinv_ser_2026 s ON s.cab_id = d.cab_id AND s.det_id = d.det_id LEFT JOIN mae_iva i ON "
        "i.empresa = c.empresa AND i.cod = d.det_codiva WHERE c.empresa = 1 AND c.cab_id = 1 "
        "ORDER BY d.det_id, l.lot_id, s.ser_id");
  state.counters["filas"] = static_cast<double>(filas);
  mysql_close(m);
}

BENCHMARK(BM_LineasCrudas)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(9);
BENCHMARK(BM_NcProductos)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(
      &argc, argv, "bench_nc_productos", kDatabase, setUpDatabase, "BM_NcProductos",
      "BM_LineasCrudas", "the lines a credit note may still return (sp_nc_productos)",
      "a plain join of the invoice's lines, lots and serials (medians, interleaved)", 2,
      {"--benchmark_enable_random_interleaving=true"});
}
