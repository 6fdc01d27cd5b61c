// The production monitor's order lines against their plain statement: a year
// of 200,000 customer-order lines at a million lines, --grande, a tenth by
// default (50,000 orders of four lines, beside as
// many invoices), half of them of the family listed, with their delivery
// rows, a lot answer each and the state history of a quarter of them; one
// month of the family's lines (about 8,300) listed by sp_monitor_produccion
// in mode 'D', beside the same select written out for that year with its
// values in place, both read with the raw client calls. Prints the ratio of
// the medians of five runs (target 1.3x).
//
//   TESKAL_DB_PORT=<port> ./teskal bench bench_monitor_produccion
// It creates and drops the database "teskal_monitor_produccion_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/monitor_produccion_sql.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

// 50,000 orders at a million lines (--grande), a tenth by default.
const int kPedidos = static_cast<int>(teskal::bench::benchLines() / 20);
constexpr const char* kDatabase = "teskal_monitor_produccion_bench";

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  schema::Options o;
  o.year = 2026;
  bench::migrar(t, o);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
      "(1, 'PD', 'Pedido', 1), (1, 'FV', 'Factura', 0)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) SELECT 800000000 + seq, "
      "CONCAT('Cliente ', seq) FROM seq_1_to_2000");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_peso) "
      "SELECT 1, CONCAT('P', seq), CONCAT('Producto ', seq), IF(seq % 2 = 0, 'TOR', 'PAN'), "
      "CONCAT('G', seq % 4), 0.5 FROM seq_1_to_40");
  const std::string n = std::to_string(kPedidos);
  // Orders and invoices of every day, one in twenty voided.
  c.execute(
      "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
      "cab_estado, cab_ven, cab_suc) SELECT 1, IF(seq % 2 = 0, 'PD', 'FV'), seq, "
      "MAKEDATE(2026, 1 + seq % 365), '10:00:00', 800000001 + seq % 2000, IF(seq % 20 = 0, "
      "'Anulado', 'Activo'), 800000001 + seq % 50, 'S01' FROM seq_1_to_" +
      std::to_string(2 * kPedidos));
  c.execute(
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_total) SELECT "
      "c.cab_id, CONCAT('P', 1 + (c.cab_id + s.seq) % 40), 1, 1 + s.seq, 10000 * (1 + s.seq) "
      "FROM movinv_cab_2026 c JOIN seq_0_to_3 s WHERE c.cab_tip = 'PD'");
  c.execute(
      "INSERT INTO movinv_ent_2026 (cab_id, ena_emp, ena_nom, ena_fec, ena_hor) SELECT cab_id, "
      "'Empresa', 'Contacto', DATE_FORMAT(cab_fec + INTERVAL 2 DAY, '%Y/%m/%d'), '10:00' FROM "
      "movinv_cab_2026 WHERE cab_tip = 'PD'");
  c.execute(
      "INSERT INTO mae_prod_famp1 (id, empresa, fam, titulo, lineas, tipo, habilita, filtrar, "
      "opciones, estprod) VALUES (1, 1, 'TOR', 'Tamaño', 1, 'C', 1, 1, 'Grande,Mediana', 1)");
  c.execute(
      "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_famp1_id, lot_famp1_combo) SELECT "
      "cab_id, det_id, 1, IF(det_id % 2 = 0, 'Grande', 'Mediana') FROM movinv_det_2026");
  c.execute(
      "INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_est_ant, estp_est_act) "
      "SELECT 2026, det_id, 0, 1 + det_id % 5 FROM movinv_det_2026 WHERE det_id % 4 = 0");
  c.execute(
      "ANALYZE TABLE movinv_cab_2026, movinv_det_2026, movinv_ent_2026, movinv_lot_2026, "
      "movinv_fab_estados");
}

void BM_Rutina(benchmark::State& state) {
  bench::rawRepeat(
      state, kDatabase,
      "CALL sp_monitor_produccion(1, 2026, 'TOR', '', 'D', '2026/03/01', '2026/03/31', '', "
      "'', 0, 1)");
}

// The routine's one year, its values written in.
void BM_Select(benchmark::State& state) {
  bench::rawRepeat(state, kDatabase,
                   bench::consultaMonitor(
                       "2026", "1",
                       "c.empresa = 1 AND c.cab_fec BETWEEN '2026-03-01' AND '2026-03-31' AND "
                       "c.cab_estado IN ('Activo', 'Factura') AND p.art_fam = 'TOR' AND "
                       "IFNULL(h.estp_est_act, 0) <> 999999"));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  setUpDatabase();
  for (auto* bm : {benchmark::RegisterBenchmark("Rutina", BM_Rutina),
                   benchmark::RegisterBenchmark("Select", BM_Select)})
    bm->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  if (const double r = reporter.ratio("Rutina", "Select"))
    bench::informarObjetivo(
        "bench_monitor_produccion", "las líneas de pedido de un mes de una familia (modo D)", r,
        t.at("Rutina").first, t.at("Select").first, "la misma consulta escrita para el año", 1.3);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return 0;
}
