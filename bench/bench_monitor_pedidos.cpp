// The order monitor's list against a plain select: a year table of 100,000
// customer orders with their delivery rows, the orders to deliver in one
// month (about 8,300) listed by sp_monitor_pedidos in mode 'P', beside a
// plain select of the same rows and columns, both read with the raw client
// calls. Prints the ratio of the medians of five runs (target 2x).
//
// Run it against a private server (see data_bench.cpp), in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_monitor_pedidos
// It creates and drops the database "teskal_monitor_pedidos_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr int kPedidos = 100'000;
constexpr const char* kDatabase = "teskal_monitor_pedidos_bench";
constexpr const char* kAnio = "2026";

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
  const std::string y = kAnio;
  // Orders in every state, one in twenty voided; as many invoices beside them.
  c.execute("INSERT INTO movinv_cab_" + y +
            " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, cab_estado_fab, "
            "cab_ven) SELECT 1, IF(seq % 2 = 0, 'PD', 'FV'), seq, MAKEDATE(" +
            y +
            ", 1 + seq % 365), 800000001 + seq % 2000, IF(seq % 20 = 0, 'Anulado', 'Activo'), "
            "ELT(1 + seq % 4, '', 'Listo', 'Despach', 'Entrega'), 800000001 + seq % 50 FROM "
            "seq_1_to_" +
            std::to_string(2 * kPedidos));
  c.execute("INSERT INTO movinv_ent_" + y +
            " (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, ena_hor) SELECT "
            "cab_id, 'Empresa', 'Contacto', 'Calle 1', '555', 'Bogotá', DATE_FORMAT(cab_fec + "
            "INTERVAL 2 DAY, '%Y/%m/%d'), '10:00' FROM movinv_cab_" +
            y + " WHERE cab_tip = 'PD'");
  c.execute("ANALYZE TABLE movinv_cab_" + y + ", movinv_ent_" + y);
}

void BM_Rutina(benchmark::State& state) {
  bench::rawRepeat(state, kDatabase,
                   std::string("CALL sp_monitor_pedidos(1, ") + kAnio + ", 'P', 0, '" + kAnio +
                       "/03/01', '" + kAnio + "/03/31', '')");
}

// The same rows and columns, by a plain join of the orders and their
// delivery rows, the delivery date compared as it is stored.
void BM_Select(benchmark::State& state) {
  const std::string y = kAnio;
  bench::rawRepeat(
      state, kDatabase,
      "SELECT c.cab_id, c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y/%m/%d'), c.cab_suc, "
      "c.cab_estado, c.cab_estado_fab, e.ena_fec, e.ena_hor, c.cab_nit, t.TER_NOMBRE, "
      "e.ena_emp, e.ena_nom, e.ena_dir, e.ena_tel, e.ena_ciu, c.cab_comenta, v.TER_NOMBRE, "
      "c.cab_ctrl_doc, c.cab_ctrl_num, DATE_FORMAT(c.cab_ctrl_ven, '%Y/%m/%d'), "
      "c.cab_num_fac FROM movinv_cab_" +
          y + " c JOIN movinv_ent_" + y +
          " e ON e.cab_id = c.cab_id LEFT JOIN mae_terceros t ON t.TER_NIT = c.cab_nit "
          "LEFT JOIN mae_terceros v ON v.TER_NIT = c.cab_ven WHERE c.empresa = 1 AND "
          "c.cab_tip = 'PD' AND e.ena_fec BETWEEN '" +
          y + "/03/01' AND '" + y + "/03/31' ORDER BY e.ena_fec, c.cab_num");
}

}  // namespace

int main(int argc, char** argv) {
  for (auto* bm : {benchmark::RegisterBenchmark("Rutina", BM_Rutina),
                   benchmark::RegisterBenchmark("Select", BM_Select)})
    bm->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
  return bench::medirContraBase(&argc, argv, "bench_monitor_pedidos", kDatabase, setUpDatabase,
                                "Rutina", "Select",
                                "los pedidos por entregar de un mes (sp_monitor_pedidos 'P')",
                                "a plain select of the same rows and columns read raw (real time)",
                                2, {"--benchmark_enable_random_interleaving=true"});
}
