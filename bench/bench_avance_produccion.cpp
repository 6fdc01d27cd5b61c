// The production monitor's advance: 200 marked order lines in their last
// state, each advanced and posted in its own unit of work by REGISTRAR_SALIDA_PRODUCCION
// (the line locked and its state read again, the history row, the finished
// goods from sp_proceso_fab_entprod, VALART and the accounts of the product
// and of its two components, the entry and the issue through the inventory
// document kernel, their voucher through the voucher kernel, the components
// marked posted) against the same rows written by batched statements in one
// transaction per line (target: within 2x). Medians of the repetitions,
// interleaved.
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_avance_produccion
// It creates and drops the database "teskal_bench_avance_produccion".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "plant/avance_produccion.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_avance_produccion";
// The 200 lines cycle through the 20 products, so an order holds each product ten times. The "200
// líneas" in the label main passes is plain text and does not follow this constant.
constexpr int kLineas = 200;
constexpr int kProductos = 20;

std::string connectionText() { return bench::connectionText(kDatabase); }

// One letter and a number with no padding: codigo('M', 2) gives "M2".
std::string codigo(char letra, int n) {
  std::string s(1, letra);
  s += std::to_string(n);
  return s;
}
std::string producto(int i) { return codigo('P', i % kProductos); }

// The year's tables must exist before the benchmarks run, since both sides and pedido write
// straight into the movinv and movctb tables of 2026.
void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  c.execute("CALL sp_crear_tablas_anio(2026)");
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  // Each side has its own pair of types: EP and SP for the program's entry and issue, EB and SB
  // for the statements by hand, so neither moves the other's numbering. PD is the type of the
  // orders pedido writes.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_edp, "
      "com_inv_sdp, com_controla, com_prox) VALUES (1, 'EP', 'ENTRADAS', 1, 1, 0, 1, 1), "
      "(1, 'SP', 'SALIDAS', 1, 0, 1, 1, 1), (1, 'EB', 'ENTRADAS BASE', 1, 1, 0, 1, 1), "
      "(1, 'SB', 'SALIDAS BASE', 1, 0, 1, 1, 1), (1, 'PD', 'PEDIDOS', 0, 0, 0, 1, 1)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_fab_mp, puc_fab_pp, puc_fab_pt) VALUES "
      "(1, 'F', 'FAB', '140505', '141005', '143005')");
  // One flat list, three values a row in the order of the column names given to insertRows: 20
  // products and 2 components make 66 values.
  std::vector<data::Value> art;
  for (int i = 0; i < kProductos; ++i)
    for (data::Value v : {data::Value(1), data::Value(producto(i)), data::Value("Producto")})
      art.push_back(v);
  for (const char* m : {"M1", "M2"})
    for (data::Value v : {data::Value(1), data::Value(m), data::Value("Materia")}) art.push_back(v);
  c.insertRows("mae_productos", {"empresa", "art_codigo", "art_nombre"}, art);
  // No WHERE, so the components M1 and M2 get the family too. The 30 is repeated as a literal in
  // the lot statement of BM_SentenciasPorLotes; the two must change together.
  c.execute("UPDATE mae_productos SET art_fam = 'F', art_durav = 30");
  // The accounts the family posts to, in the chart of the orders' year.
  bench::cuentasDeMovimiento(c, 1, 2026, {"140505", "141005", "143005"});
}

// A fresh customer order of 200 lines, each with its two components
// consumed; the lines' ids.
std::vector<std::uint32_t> pedido(data::Connection& c, int numero) {
  c.execute(
      "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, "
      "'PD', ?, '2026-03-01', 'Activo')",
      {static_cast<long long>(numero)});
  // Read before the next insert on this connection, which would replace it.
  const long long id = static_cast<long long>(c.lastIdentity());
  std::vector<data::Value> det;
  for (int i = 0; i < kLineas; ++i)
    for (data::Value v :
         {data::Value(id), data::Value(producto(i)), data::Value(1), data::Value(4)})
      det.push_back(v);
  c.insertRows("movinv_det_2026", {"cab_id", "det_cod", "det_bod", "det_cantidad"}, det);
  std::vector<std::uint32_t> ids;
  std::vector<data::Value> tmp;
  // The batch insert does not hand back the ids of its lines, so they are read again. The order by
  // det_id matters: BM_AvanzarYPostear takes ids[i] to be the line of producto(i).
  data::Recordset rs(c,
                     "SELECT det_id, det_cod FROM movinv_det_2026 WHERE cab_id = ? ORDER BY "
                     "det_id",
                     {id});
  for (; !rs.eof(); rs.moveNext()) {
    ids.push_back(static_cast<std::uint32_t>(rs[0].int64()));
    // Each component is 2 units at 12.50, 25 in total, so a line of 4 finished units costs 50. The
    // last value, k, goes to tmp_simp: 1 for M1 and 2 for M2, which the voucher by hand uses to
    // pick the account and the order of its lines.
    for (int k = 1; k <= 2; ++k)
      for (data::Value v : {data::Value(1), data::Value(2026), data::Value(rs[0].int64()),
                            data::Value(rs[1].str()), data::Value(codigo('M', k)), data::Value(7),
                            data::Value(2), data::Value(Decimal::fromString("12.50")),
                            data::Value(25), data::Value("L1"), data::Value(k)})
        tmp.push_back(v);
  }
  // These names must keep the order of the eleven values pushed above; an order of 200 lines gives
  // 400 rows.
  c.insertRows("tmp_fab_monitor",
               {"empresa", "tmp_cab_ano", "tmp_id_det", "tmp_cod_pf", "tmp_cod_mp", "tmp_bod",
                "tmp_can_mp", "tmp_cosu_mp", "tmp_cost_mp", "tmp_lot", "tmp_simp"},
               tmp);
  return ids;
}

// An advanced line has its components marked as posted and cannot serve twice, so each iteration
// takes a new order, made with the clock stopped. The connection is opened once, outside the
// measure.
void BM_AvanzarYPostear(benchmark::State& state) {
  data::Connection c(connectionText());
  int numero = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::uint32_t> ids = pedido(c, ++numero);
    state.ResumeTiming();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // A new line has no history row yet, hence the state 0 in the grid, the same previous state
      // the hand-written side records. The row number counts from 1 while the index counts from 0.
      plant::AvanceLinea l{.empresa = 1,
                           .usuario = "bench",
                           .ano = 2026,
                           .idDet = ids[i],
                           .fila = static_cast<int>(i + 1),
                           .producto = producto(static_cast<int>(i)),
                           .estadoGrid = 0,
                           .siguiente = {plant::kEstadoTerminado, 0},
                           .tipoOdp = "OP",
                           .numeroOdp = "77",
                           .fecha = 20260310,
                           .tipoEntrada = "EP",
                           .tipoSalida = "SP",
                           .bodegaPt = 5,
                           .bodegaProceso = 8};
      std::string paso;
      try {
        // A list of one line per call, so that every line is a unit of work of its own, as on the
        // other side.
        benchmark::DoNotOptimize(plant::REGISTRAR_SALIDA_PRODUCCION(c, {l}, paso).salidaId);
      } catch (const std::exception& x) {
        // SkipWithError does not leave the loop by itself. Returning here keeps a run with fewer
        // lines posted from counting as a measure; paso goes in front of the message to tell where
        // it stopped.
        state.SkipWithError((paso + ": " + x.what()).c_str());
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

// The same rows by hand, one transaction a line: the line locked and its
// state read, the history row, the product and its cost read, the counters
// moved, both headers, their lines and lots by batched statements, the
// voucher and its lines, the components marked.
void BM_SentenciasPorLotes(benchmark::State& state) {
  data::Connection c(connectionText());
  // Starts well away from the 1000 of the other benchmark, as both number orders of the same type
  // PD: three iterations take 5001 to 5003 here and 1001 to 1003 there.
  int numero = 5000;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<std::uint32_t> ids = pedido(c, ++numero);
    state.ResumeTiming();
    for (std::uint32_t id : ids) {
      // One transaction per line, 200 an iteration, so that both sides pay for the same number of
      // commits.
      data::runUnitOfWork(c, [&](data::Transaction&) {
        {
          // Only the lock and the cost of the read matter here; the row is not used. The lock
          // lasts until the transaction ends.
          data::Recordset rs(c, "SELECT det_id FROM movinv_det_2026 WHERE det_id = ? FOR UPDATE",
                             {id});
        }
        {
          // The newest history row, by the highest estp_id. It is empty for a new line, and the
          // insert below writes the previous state 0 as a constant.
          data::Recordset rs(c,
                             "SELECT estp_est_act FROM movinv_fab_estados WHERE estp_ano = 2026 "
                             "AND estp_id_det = ? ORDER BY estp_id DESC LIMIT 1",
                             {id});
        }
        c.execute(
            "INSERT INTO movinv_fab_estados (empresa, estp_ano, estp_id_det, estp_tip_odp, "
            "estp_num_odp, estp_est_ant, estp_est_act, estp_usuario) VALUES (1, 2026, ?, 'OP', "
            "'77', 0, 999999, 'bench')",
            {id});
        std::string cod;
        Decimal cantidad, costo;
        {
          // The cost adds only components not yet marked: 25 + 25 = 50 for a line of pedido. With
          // none left the sum would be NULL.
          data::Recordset rs(c,
                             "SELECT d.det_cod, d.det_cantidad, (SELECT SUM(tmp_cost_mp) FROM "
                             "tmp_fab_monitor WHERE empresa = 1 AND tmp_cab_ano = 2026 AND "
                             "tmp_id_det = d.det_id AND tmp_terminado = 0) FROM movinv_det_2026 d "
                             "WHERE d.det_id = ?",
                             {id});
          cod = rs[0].str();
          cantidad = rs[1].decimal();
          costo = rs[2].decimal();
        }
        // A braced list is evaluated left to right, so the entry EB is numbered before the issue
        // SB: cab[0] is the entry, cab[1] the issue.
        const long long cab[2] = {bench::cabeceraNumerada(c, "EB", 8, "pf2"),
                                  bench::cabeceraNumerada(c, "SB", 8, "pf2")};
        // The unit cost is 50 / 4 = 12.50, worked to two decimals; the total is the cost itself,
        // not the unit cost multiplied back.
        c.execute(
            "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
            "det_total, det_lot, crea_usuario) VALUES (?, ?, 5, ?, ?, ?, 1, 'bench')",
            {cab[0], cod, cantidad, costo.div(cantidad, 2), costo});
        // LAST_INSERT_ID() is the entry line just written, so no other insert may come between the
        // two statements.
        c.execute(
            "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
            "lot_cantidad) VALUES (?, LAST_INSERT_ID(), '1-77', '2026-03-10', "
            "teskalfsumadias('2026/03/10', 30), ?)",
            {cab[0], cantidad});
        // Both components go out in one statement, with quantity and total negative (-2 and -25)
        // and the unit cost positive.
        c.execute(
            "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
            "det_total, det_lot, crea_usuario) SELECT ?, tmp_cod_mp, tmp_bod, -tmp_can_mp, "
            "tmp_cosu_mp, -tmp_cost_mp, 1, 'bench' FROM tmp_fab_monitor WHERE empresa = 1 AND "
            "tmp_cab_ano = 2026 AND tmp_id_det = ? AND tmp_terminado = 0 FOR UPDATE",
            {cab[1], id});
        // Built from the issue lines just written, the sign turned back so that the lot quantity
        // is positive. The lot 'L1' is the one pedido gives every component.
        c.execute(
            "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_cantidad) SELECT cab_id, "
            "det_id, 'L1', -det_cantidad FROM movinv_det_2026 WHERE cab_id = ?",
            {cab[1]});
        c.execute(
            "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
            "mov_fec, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (1, 'fab', ?, "
            "'SB', '1', '2026-03-10', NOW(), 'bench', NOW(), 'bench')",
            {cab[1]});
        const long long mov = static_cast<long long>(c.lastIdentity());
        // One debit of the whole cost and one credit per component: 50 to 143005 against 25 to
        // 140505 (M1) and 25 to 141005 (M2), in orders 1, 2 and 3. It balances because the cost
        // was summed from these same rows under the same filter.
        c.execute(
            "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_concepto, lmov_debito, "
            "lmov_credito, lmov_orden, crea_usuario) SELECT ?, '143005', 'CONTABILIZA', ?, 0, 1, "
            "'bench' UNION ALL SELECT ?, IF(tmp_simp = 1, '140505', '141005'), 'CONTABILIZA', 0, "
            "tmp_cost_mp, 1 + tmp_simp, 'bench' FROM tmp_fab_monitor WHERE empresa = 1 AND "
            "tmp_cab_ano = 2026 AND tmp_id_det = ? AND tmp_terminado = 0",
            {mov, costo, mov, id});
        // Must stay last: the cost, the issue and the voucher all choose rows with tmp_terminado =
        // 0 and would find none after this mark.
        c.execute(
            "UPDATE tmp_fab_monitor SET tmp_terminado = 1 WHERE empresa = 1 AND tmp_cab_ano = "
            "2026 AND tmp_id_det = ? AND tmp_terminado = 0",
            {id});
      });
    }
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

// A fixed count makes both sides add the same number of orders to the tables they share, 600 lines
// a repetition each.
BENCHMARK(BM_SentenciasPorLotes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AvanzarYPostear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // The two benchmarks are found by name, so these strings must match the functions registered
  // above; the measured one goes first, then its baseline.
  return bench::medirContraBase(&argc, argv, "bench_avance_produccion", kDatabase, setUpDatabase,
                                "BM_AvanzarYPostear", "BM_SentenciasPorLotes",
                                "avanzar y postear 200 líneas",
                                "batched statements, one transaction per line (real time)", 2.0,
                                {"--benchmark_enable_random_interleaving=true"});
}
