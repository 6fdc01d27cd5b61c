// The production monitor's order query with its lot filters: a month of
// 2,000 order lines of the family, each with the answers of ten list
// parameters (half of the lines answer one of the ten values chosen), listed
// by sp_monitor_produccion in mode 'D' with the values as its JSON array (the
// monitor's own call, through data::Recordset with bound values), against the
// same select for that year with the ten pairs as bound values in its EXISTS,
// read the same way: every row and column. Medians of five runs (target 1.5x).
//
//   TESKAL_DB_PORT=<port> ./teskal bench bench_monitor_filtros
// It creates and drops the database "teskal_bench_monitor_filtros".
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/monitor_produccion_sql.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_monitor_filtros";
constexpr int kLineas = 2000;
constexpr int kFiltros = 10;

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
      "(1, 'PD', 'Pedido', 1)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) SELECT 800000000 + seq, "
      "CONCAT('Cliente ', seq) FROM seq_1_to_200");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_peso) "
      "SELECT 1, CONCAT('P', seq), CONCAT('Producto ', seq), 'TOR', 'G1', 0.5 FROM "
      "seq_1_to_20");
  c.execute(
      "INSERT INTO mae_prod_famp1 (id, empresa, fam, titulo, lineas, tipo, habilita, filtrar, "
      "opciones, estprod) SELECT 1000 + seq, 1, 'TOR', CONCAT('Parámetro ', seq), 1, 'C', 1, 1, "
      "'A,B,C,D', seq = 1 FROM seq_1_to_10");
  // 500 orders of four lines in March; each line answers the ten parameters.
  c.execute(
      "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
      "cab_estado, cab_ven, cab_suc) SELECT 1, 'PD', seq, MAKEDATE(2026, 60 + seq % 31), "
      "'10:00:00', 800000001 + seq % 200, 'Activo', 800000001 + seq % 20, 'S01' FROM "
      "seq_1_to_" +
      std::to_string(kLineas / 4));
  c.execute(
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_total) SELECT "
      "c.cab_id, CONCAT('P', 1 + (c.cab_id + s.seq) % 20), 1, 1 + s.seq, 10000 FROM "
      "movinv_cab_2026 c JOIN seq_0_to_3 s");
  c.execute(
      "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_famp1_id, lot_famp1_combo) SELECT "
      "d.cab_id, d.det_id, 1000 + p.seq, ELT(1 + (d.det_id + p.seq) % 4, 'A', 'B', 'C', 'D') "
      "FROM movinv_det_2026 d JOIN seq_1_to_10 p");
  c.execute(
      "INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_est_ant, estp_est_act) "
      "SELECT 2026, det_id, 0, 1 + det_id % 5 FROM movinv_det_2026 WHERE det_id % 4 = 0");
  c.execute("ANALYZE TABLE movinv_cab_2026, movinv_det_2026, movinv_lot_2026, movinv_fab_estados");
}

// The ten values chosen: parameter 100k answers "A" or "B" by its parity.
std::string valor(int k) { return k % 2 ? "A" : "B"; }

// Every column of every row, as the monitor reads them.
std::size_t leer(data::Recordset& rs) {
  std::size_t n = 0;
  for (; !rs.eof(); rs.moveNext())
    for (int c = 0; c < static_cast<int>(rs.fieldCount()); ++c) n += rs[c].str().size();
  return n;
}

void BM_Rutina(benchmark::State& state) {
  data::Connection c(bench::connectionText(kDatabase));
  std::string json = "[";
  for (int k = 1; k <= kFiltros; ++k)
    json += (k > 1 ? ",{\"id\":" : "{\"id\":") + std::to_string(1000 + k) + ",\"valor\":\"" +
            valor(k) + "\"}";
  json += "]";
  for (auto _ : state) {
    data::Recordset rs(c, "CALL sp_monitor_produccion(?, ?, ?, ?, 'D', ?, ?, ?, ?, ?, ?)",
                       {1, 2026, std::string("TOR"), std::string(), std::string("2026/03/01"),
                        std::string("2026/03/31"), std::string(), json, kFiltros, 1001});
    benchmark::DoNotOptimize(leer(rs));
  }
}

// The routine's one year, its values and the ten pairs bound.
void BM_Select(benchmark::State& state) {
  data::Connection c(bench::connectionText(kDatabase));
  std::string donde =
      "c.empresa = ? AND c.cab_fec BETWEEN ? AND ? AND c.cab_estado IN ('Activo', 'Factura') "
      "AND p.art_fam = ? AND (? = '' OR p.art_gru = ?) AND (? = '' OR c.cab_num = ?) AND "
      "IFNULL(h.estp_est_act, 0) <> 999999 AND EXISTS (SELECT 1 FROM movinv_lot_2026 l WHERE "
      "l.det_id = d.det_id AND (";
  std::vector<data::Value> v{1001,
                             1001,
                             1,
                             std::string("2026-03-01"),
                             std::string("2026-03-31"),
                             std::string("TOR"),
                             std::string(),
                             std::string(),
                             std::string(),
                             std::string()};
  for (int k = 1; k <= kFiltros; ++k) {
    donde += k > 1 ? " OR " : "";
    donde += "(l.lot_famp1_id = ? AND l.lot_famp1_combo = ?)";
    v.emplace_back(1000 + k);
    v.emplace_back(valor(k));
  }
  const std::string sql = bench::consultaMonitor("2026", "? AND ? > 0", donde + "))");
  for (auto _ : state) {
    data::Recordset rs;
    rs.open(c, sql, v);
    benchmark::DoNotOptimize(leer(rs));
  }
}

BENCHMARK(BM_Rutina)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_Select)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_monitor_filtros", kDatabase, setUpDatabase,
                                "BM_Rutina", "BM_Select",
                                "las 2.000 líneas de un mes con diez filtros de lote (modo D)",
                                "la misma consulta con los diez pares como valores ligados", 1.5,
                                {"--benchmark_enable_random_interleaving=true"});
}
