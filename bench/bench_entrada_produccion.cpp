// The production entry: an order of 200 products, five raw materials each
// (of twenty the plant keeps in stock), legalised by grabarEntradaProduccion
// (the order locked and read again, every product and material checked by
// VALART, the formulas, the balances, both vouchers numbered and written by
// the inventory document kernel, the order marked and linked) against the
// same rows written by batched statements in one transaction after one read
// of the formulas and one of the balances (target: within 2x). Medians of
// the repetitions.
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_entrada_produccion
// It creates and drops the database "teskal_bench_entrada_produccion".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "plant/grabar_edp.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"

namespace {

using namespace teskal;

// Sets up a small plant in its own database and times two ways of closing the same production
// order in it. Once the database is prepared, main runs both benchmarks, reports their ratio and
// drops the database. On each turn both sides get a new order from orden with the clock stopped;
// one then hands it to the plant code, the other writes the vouchers itself. They share tables and
// opening stock but use different voucher types, and the rows of each turn stay behind. The year
// 2026 is fixed alike in table names, dates and ordenAno.
constexpr const char* kDatabase = "teskal_bench_entrada_produccion";
constexpr int kProductos = 200;
constexpr int kMaterias = 20;
// Must not exceed kMaterias, or the wrap-around in setUpDatabase would give a product the same
// material twice.
constexpr int kPorProducto = 5;

std::string connectionText() { return bench::connectionText(kDatabase); }

std::string producto(int i) { return "P" + std::to_string(i); }
std::string materia(int i) { return "M" + std::to_string(i); }

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  c.execute("CALL sp_crear_tablas_anio(2026)");
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  // Each side has its own entry and output types, EP and SP for the plant code, EB and SB for the
  // rows by hand, so neither draws on the other's counters. IN carries the opening stock.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_odp, "
      "com_inv_edp, com_inv_sdp, com_controla, com_prox) VALUES "
      "(1, 'OP', 'ORDENES', 1, 1, 0, 0, 1, 1), (1, 'EP', 'ENTRADAS', 1, 0, 1, 0, 1, 1), "
      "(1, 'SP', 'SALIDAS', 1, 0, 0, 1, 1, 1), (1, 'EB', 'ENTRADAS BASE', 1, 0, 1, 0, 1, 1), "
      "(1, 'SB', 'SALIDAS BASE', 1, 0, 0, 1, 1, 1), (1, 'IN', 'INICIAL', 1, 0, 0, 0, 1, 1)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES (1, 'F', 'FAB', '1430')");
  // Rows are laid out flat, value after value, in the order of the column list given to
  // insertRows; a value too few would shift every row after it.
  std::vector<data::Value> art, mp, saldo;
  for (int i = 0; i < kProductos; ++i) {
    for (data::Value v : {data::Value(1), data::Value(producto(i)), data::Value("Producto")})
      art.push_back(v);
    // The materials wrap around: product 18 takes M18, M19, M0, M1 and M2. Each material so serves
    // 50 of the 200 products.
    for (int k = 0; k < kPorProducto; ++k)
      for (data::Value v :
           {data::Value(1), data::Value(producto(i)), data::Value(materia((i + k) % kMaterias))})
        mp.push_back(v);
  }
  for (int m = 0; m < kMaterias; ++m) {
    for (data::Value v : {data::Value(1), data::Value(materia(m)), data::Value("Materia")})
      art.push_back(v);
    // 100,000 units worth 250,000 in warehouse 1, an average cost of 2.50. An order written by
    // hand takes 250 units of each material (50 products, 5 units each), so the stock is far from
    // running out.
    for (data::Value v : {data::Value(1), data::Value(materia(m)), data::Value(1),
                          data::Value(100000), data::Value(250000)})
      saldo.push_back(v);
  }
  c.insertRows("mae_productos", {"empresa", "art_codigo", "art_nombre"}, art);
  // No WHERE: products and materials alike get the family and the flag, so this has to follow the
  // insert.
  c.execute("UPDATE mae_productos SET art_fam = 'F', art_controlex = 1");
  c.insertRows("mae_productos_mp", {"empresa", "mp_codigo", "mp_codigo_mp"}, mp);
  // Half a unit of each material per unit made: the 10 units ordered of a product need 5 of each.
  c.execute("UPDATE mae_productos_mp SET mp_cantidad = 0.5");
  // The id is given explicitly because the rows in saldo already carry 1 as their cab_id.
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (1, 1, 'IN', '1', '2026-01-02', 'Activo')");
  c.insertRows("movinv_det_2026", {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_total"},
               saldo);
}

// A fresh order in process with the 200 products; its id.
long long orden(data::Connection& c, int numero) {
  c.execute(
      "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES (1, "
      "'OP', ?, '2026-03-01', 'Proceso')",
      {static_cast<long long>(numero)});
  // Read before the lines go in, since they need it as their cab_id.
  const long long id = static_cast<long long>(c.lastIdentity());
  std::vector<data::Value> det;
  // The order's lines carry warehouse 0, which keeps them out of the warehouse 1 balances that the
  // side by hand reads.
  for (int i = 0; i < kProductos; ++i)
    for (data::Value v :
         {data::Value(id), data::Value(producto(i)), data::Value(0), data::Value(10)})
      det.push_back(v);
  c.insertRows("movinv_det_2026", {"cab_id", "det_cod", "det_bod", "det_cantidad"}, det);
  return id;
}

void BM_GrabarEntrada(benchmark::State& state) {
  data::Connection c(connectionText());
  // Orders count up from 1001 here and from 5001 on the other side, so the two ranges stay apart.
  int numero = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    plant::EntradaProduccion e;
    e.empresa = 1;
    e.usuario = "bench";
    e.ordenNumero = std::to_string(++numero);
    e.ordenId = static_cast<std::uint32_t>(orden(c, numero));
    e.ordenAno = 2026;
    e.ordenTipo = "OP";
    e.fecha = 20260310;
    e.tipoEntrada = "EP";
    e.tipoSalida = "SP";
    e.bodegaProductos = 5;
    e.bodegaMaterias = 1;
    for (int i = 0; i < kProductos; ++i)
      e.productos.push_back(
          {.fila = i + 1, .codigo = producto(i), .cantidad = Decimal(10), .costo = Decimal(125)});
    state.ResumeTiming();
    // Declared outside the try so that the handler can put what the call left in it before the
    // error text.
    std::string paso;
    try {
      benchmark::DoNotOptimize(plant::grabarEntradaProduccion(c, e, paso).salidaId);
    } catch (const std::exception& x) {
      // The library allows leaving its loop early only after the state is marked as skipped, so
      // this comes before the return.
      state.SkipWithError((paso + ": " + x.what()).c_str());
      return;
    }
  }
  // 1,200 lines a turn: one for each of the 200 products and five for its materials. Both sides
  // count alike, so their rates compare.
  state.SetItemsProcessed(state.iterations() * kProductos * (kPorProducto + 1));
}

// The same rows by hand: the order locked, the formulas and the balances
// read once, the counters moved, both headers, the lines by batched
// prepared inserts, the order marked and the entry linked.
void BM_InsertsPorLotes(benchmark::State& state) {
  data::Connection c(connectionText());
  int numero = 5000;
  for (auto _ : state) {
    state.PauseTiming();
    const long long id = orden(c, ++numero);
    state.ResumeTiming();
    data::runUnitOfWork(c, [&](data::Transaction&) {
      {
        // The row lock lasts until the transaction ends. The inner block closes the recordset
        // before the next statement uses the connection.
        data::Recordset rs(c, "SELECT cab_estado FROM movinv_cab_2026 WHERE cab_id = ? FOR UPDATE",
                           {id});
      }
      std::map<std::string, std::vector<std::pair<std::string, Decimal>>> formulas;
      {
        data::Recordset rs(c,
                           "SELECT mp_codigo, mp_codigo_mp, SUM(mp_cantidad) AS q FROM "
                           "mae_productos_mp WHERE empresa = 1 GROUP BY mp_codigo, mp_codigo_mp");
        for (; !rs.eof(); rs.moveNext())
          formulas[rs[0].str()].emplace_back(rs[1].str(), rs[2].decimal());
      }
      std::map<std::string, Decimal> costo;
      {
        // Earlier outputs are negative rows in this same warehouse, at cost, so the average holds:
        // after one order by hand, 249,375 / 99,750 is still 2.50.
        data::Recordset rs(c,
                           "SELECT det_cod, SUM(det_total) / SUM(det_cantidad) FROM "
                           "movinv_det_2026 WHERE det_bod = 1 GROUP BY det_cod");
        for (; !rs.eof(); rs.moveNext()) costo[rs[0].str()] = rs[1].decimal().truncate(2);
      }
      // Index 0 is the entry and 1 the output, in step with tipos; the lines and the final link
      // rely on that order.
      long long cab[2];
      const char* tipos[2] = {"EB", "SB"};
      for (int k = 0; k < 2; ++k) {
        long long n = 0;
        {
          data::Recordset rs(c,
                             "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod "
                             "= ? FOR UPDATE",
                             {tipos[k]});
          // Read without testing for an empty result: setUpDatabase must have created both types.
          n = rs[0].int64();
        }
        c.execute(
            "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, "
            "cab_estado, cab_bod1, cab_leg_tip, cab_leg_num, crea_fecha, crea_usuario, "
            "modif_fecha, modif_usuario) VALUES (1, ?, ?, '2026-03-10', CURTIME(), 'Activo', 1, "
            "'OP', ?, NOW(), 'bench', NOW(), 'bench')",
            {tipos[k], std::to_string(n), std::to_string(numero)});
        cab[k] = static_cast<long long>(c.lastIdentity());
      }
      std::vector<data::Value> entrada, salida;
      for (int i = 0; i < kProductos; ++i) {
        // 10 units for 125 in total, hence 12.50 each, the quantity and cost the other side puts
        // in its EntradaProduccion.
        for (data::Value v :
             {data::Value(cab[0]), data::Value(producto(i)), data::Value(5), data::Value(10),
              data::Value(Decimal::fromString("12.50")), data::Value(125), data::Value("bench")})
          entrada.push_back(v);
        for (const auto& [m, q] : formulas[producto(i)]) {
          // Materials leave as negative quantities: 0.5 times 10 gives -5, and at 2.50 the line's
          // total is -12.50.
          const Decimal cantidad = -q.mul(Decimal(10), 4);
          for (data::Value v : {data::Value(cab[1]), data::Value(m), data::Value(1),
                                data::Value(cantidad), data::Value(costo[m]),
                                data::Value(cantidad.mul(costo[m], 2)), data::Value("bench")})
            salida.push_back(v);
        }
      }
      for (const auto* filas : {&entrada, &salida})
        c.insertRows("movinv_det_2026",
                     {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_cosuni", "det_total",
                      "crea_usuario"},
                     *filas);
      c.execute(
          "UPDATE movinv_cab_2026 SET cab_estado = 'Fabrica', cab_forma_pago = 'EB|SB' WHERE "
          "cab_id = ?",
          {id});
      // cab_bod2 of the entry receives the output's id here, not a warehouse, so both headers must
      // exist first.
      c.execute("UPDATE movinv_cab_2026 SET cab_bod2 = ? WHERE cab_id = ?", {cab[1], cab[0]});
    });
  }
  state.SetItemsProcessed(state.iterations() * kProductos * (kPorProducto + 1));
}

// The count is fixed because every turn adds rows to the shared tables; both sides make them grow
// by the same number of turns.
BENCHMARK(BM_InsertsPorLotes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GrabarEntrada)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // Random interleaving mixes the repetitions of the two sides, so a drift in the machine or
  // server does not fall on one alone.
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("bench_entrada_produccion", setUpDatabase)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  // A ratio of zero skips the report, and with it the at() lookups, which throw when a name has no
  // median.
  if (const double r = reporter.ratio("BM_GrabarEntrada", "BM_InsertsPorLotes"))
    bench::informarObjetivo(
        "bench_entrada_produccion",
        "una orden de " + std::to_string(kProductos) + " productos legalizada", r,
        t.at("BM_GrabarEntrada").first, t.at("BM_InsertsPorLotes").first,
        "the same rows by batched statements in one transaction after one read of the formulas "
        "and one of the balances",
        2);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
