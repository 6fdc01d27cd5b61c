// The raw-material transformation: sp_consulta_saldolote, the lots of a
// group's 20 raw materials (1,000 lots) in a year of TESKAL_BENCH_LINEAS lot
// lines (a hundred lines a header),
// against its plain statement written for that year with its values in place,
// both read with the raw client calls (target 1.3x); and the posting of 50
// products from 100 lots by grabarTransformacion (the lots locked and their
// balances read again, every product and material checked by VALART, three
// vouchers numbered and written by the kernels) against the same rows written
// by batched statements in one transaction after one read of the balances
// (target 2x). Medians of the repetitions.
//
//   TESKAL_DB_PORT=<port> ./teskal bench bench_transformacion
// It creates and drops the database "teskal_bench_transformacion".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "plant/grabar_mpedp.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"

namespace {

using namespace teskal;

// Loads one generated year, fixes a single capture from it, then times four functions in random
// turns over that shared database. The two readers each send one statement. The two writers post
// the same capture, and nothing removes their rows between turns, so later turns meet more
// movements than earlier ones. The load must end before the capture is read, and the capture must
// be read before the first timed turn. main pairs the medians by registered name and drops the
// database at the end.
constexpr const char* kDatabase = "teskal_bench_transformacion";
constexpr int kProductos = 50;
constexpr int kLotes = 100;  // 20 materials of the group, 5 lots each

std::string connectionText() { return bench::connectionText(kDatabase); }

// A million lines of 10,000 entries, each line a lot of ten units: 200
// materials (M0 to M19 the group's), those below M100 in warehouse 1, in 50
// lots each.
void setUpDatabase() {
  // Dropping first lets a run start clean after one that was interrupted. The connection names
  // this database, so it is opened only after the migration.
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  // The inserts below go into tables that carry the year in their name, so this call has to come
  // before them.
  c.execute("CALL sp_crear_tablas_anio(2026)");
  bench::cuentasDeMovimiento(c, 1, 2026, {"140505", "141005"});
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  // EP and SP are the types the measured posting uses, EB and SB those of the hand-written
  // baseline, so each side moves its own counters. IN carries the opening stock.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_edp, "
      "com_inv_sdp, com_controla, com_prox) VALUES (1, 'EP', 'ENTRADAS', 1, 1, 0, 1, 1), "
      "(1, 'SP', 'SALIDAS', 1, 0, 1, 1, 1), (1, 'EB', 'ENTRADAS BASE', 1, 1, 0, 1, 1), "
      "(1, 'SB', 'SALIDAS BASE', 1, 0, 1, 1, 1), (1, 'IN', 'INICIAL', 1, 0, 0, 1, 1)");
  // These two accounts are the ones the capture gives its materials and products, and the ones the
  // baseline voucher writes.
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_fab_mp, puc_fab_pp) VALUES "
      "(1, 'F', 'FAB', '140505', '141005')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, "
      "art_controlex, art_presentacion) SELECT 1, CONCAT('M', seq), CONCAT('Materia ', seq), "
      "'F', IF(seq < 20, 'G', 'OTRO'), 1, 'KILO' FROM seq_0_to_199");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_peso, "
      "art_tipoprod, art_durap, art_presentacion) SELECT 1, CONCAT('P', seq), "
      "CONCAT('Producto ', seq), 'F', 1 + seq % 3, 'PF', 30, 'UNIDAD' FROM seq_0_to_49");
  // Dates run from 1 January to 1 March (day 1 + seq % 60), so all the stock is dated before the
  // transformation of 10 March. One header in twenty is annulled.
  c.execute(
      "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_estado) SELECT 1, "
      "'IN', seq, MAKEDATE(2026, 1 + seq % 60), IF(seq % 20 = 1, 'Anulado', 'Activo') FROM "
      "seq_1_to_" +
      std::to_string(bench::benchLines() / 100));
  // The parity of cab_id sets both material and warehouse. Header 2 gives (200 + s) % 200, so M0
  // to M99 in warehouse 1 + 0 = 1; header 3 gives (300 + s) % 200, so M100 to M199 in warehouse 2.
  c.execute(
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total, det_lot) SELECT c.cab_id, CONCAT('M', (c.cab_id * 100 + s.seq) % 200), "
      "1 + c.cab_id % 2, 10, 2.5, 25, 1 FROM movinv_cab_2026 c JOIN seq_0_to_99 s");
  // % and DIV bind equally from the left: cab_id 146 gives 46 DIV 2 = 23, so lot L23 expiring on
  // day 123. The expiry depends on the lot alone, which keeps one date per lot. With ids from 1
  // and a million lines, each lot of M0 to M99 gathers 100 headers of 10 units, 1,000 in all.
  c.execute(
      "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
      "lot_cantidad) SELECT cab_id, det_id, CONCAT('L', cab_id % 100 DIV 2), '2026-01-01', "
      "MAKEDATE(2026, 100 + cab_id % 100 DIV 2), 10 FROM movinv_det_2026");
  // Refreshes the optimiser's statistics after the bulk load, so that plans rest on the real row
  // counts.
  c.execute("ANALYZE TABLE movinv_cab_2026, movinv_det_2026, movinv_lot_2026, mae_productos");
}

void BM_Rutina(benchmark::State& state) {
  bench::rawRepeat(state, kDatabase, "CALL sp_consulta_saldolote(1, 2026, 'G', 1)");
}

// The routine's statement, its values written in.
void BM_Select(benchmark::State& state) {
  // The line's sign decides the lot's: an issue of -1 with total -2.5 and lot quantity 1 adds -1
  // to the balance and -2.5 * 1 / 1 to the cost. Zero quantities are caught before the division.
  // Lots without an expiry sort last. Any change to the routine's result must be repeated here, or
  // the two sides stop doing equal work.
  bench::rawRepeat(
      state, kDatabase,
      "SELECT d.det_cod AS tmp_codmp, MIN(IFNULL(p.art_nombre, '')) AS tmp_nommp, "
      "MIN(IFNULL(p.art_presentacion, '')) AS tmp_unidad, MIN(IFNULL(p.art_controlex, 0)) AS "
      "tmp_controlex, MIN(IFNULL(f.puc_fab_mp, '')) AS tmp_pucmp, SUM(CASE WHEN d.det_cantidad "
      "< 0 THEN -l.lot_cantidad ELSE l.lot_cantidad END) AS tmp_lcan, ROUND(SUM(CASE WHEN "
      "d.det_cantidad = 0 THEN 0 ELSE d.det_total * l.lot_cantidad / ABS(d.det_cantidad) END), "
      "2) AS tmp_costot, l.lot_lote AS tmp_lote, IFNULL(DATE_FORMAT(l.lot_fecprod, "
      "'%Y/%m/%d'), '') AS tmp_fecp, IFNULL(DATE_FORMAT(l.lot_fecven, '%Y/%m/%d'), '') AS "
      "tmp_fecv FROM movinv_det_2026 d JOIN movinv_cab_2026 c ON c.cab_id = d.cab_id JOIN "
      "movinv_lot_2026 l ON l.cab_id = d.cab_id AND l.det_id = d.det_id LEFT JOIN "
      "mae_productos p ON p.empresa = c.empresa AND p.art_codigo = d.det_cod LEFT JOIN "
      "mae_prod_fam f ON f.empresa = p.empresa AND f.cod = p.art_fam WHERE c.empresa = 1 AND "
      "c.cab_estado = 'Activo' AND p.art_gru = 'G' AND d.det_bod = 1 GROUP BY d.det_cod, "
      "l.lot_lote, l.lot_fecprod, l.lot_fecven HAVING tmp_lcan > 0 ORDER BY l.lot_fecven IS "
      "NULL, l.lot_fecven, l.lot_lote, d.det_cod, l.lot_fecprod");
}

// The lots consumed: one unit of each of 100 lots of the group's materials.
struct Lote {
  std::string material, lote;
};
std::vector<Lote> lotes() {
  std::vector<Lote> r;
  // The remainder picks the material and the quotient the lot, so no pair repeats: i = 47 gives M7
  // and L2. The lots used are L0 to L4.
  for (int i = 0; i < kLotes; ++i) {
    // Appended, not joined with '+': the optimiser's overlap warning misfires on the latter.
    Lote l{"M", "L"};
    l.material += std::to_string(i % 20);
    l.lote += std::to_string(i / 20);
    r.push_back(l);
  }
  return r;
}

plant::Transformacion transformacion(data::Connection& c) {
  plant::Transformacion t;
  t.empresa = 1;
  t.usuario = "bench";
  t.fecha = 20260310;
  t.tipoEntrada = "EP";
  t.tipoSalida = "SP";
  t.bodegaEntrada = 5;
  t.bodegaMaterias = 1;
  // One query per lot, a hundred in all, which is why the capture is built outside the timed
  // loops. MIN without GROUP BY returns a row even when no lot matches, with null dates.
  for (const Lote& l : lotes()) {
    // The lot's dates as the lot query lists them.
    data::Recordset rs(c,
                       "SELECT DATE_FORMAT(MIN(l.lot_fecprod), '%Y/%m/%d'), "
                       "DATE_FORMAT(MIN(l.lot_fecven), '%Y/%m/%d') FROM movinv_lot_2026 l JOIN "
                       "movinv_det_2026 d ON d.det_id = l.det_id WHERE d.det_cod = ? AND "
                       "d.det_bod = 1 AND l.lot_lote = ?",
                       {l.material, l.lote});
    // The size is read before the row is added, so fila counts from 1. One unit at 2.5 repeats the
    // unit cost of the loaded stock.
    t.materias.push_back({.fila = static_cast<int>(t.materias.size()) + 1,
                          .codigo = l.material,
                          .nombre = "Materia",
                          .presentacion = "KILO",
                          .cantidad = Decimal(1),
                          .lote = l.lote,
                          .fecprod = rs[0].str(),
                          .fecven = rs[1].str(),
                          .cosuni = Decimal::fromString("2.5"),
                          .total = Decimal::fromString("2.5"),
                          .bodega = 1,
                          .cuenta = "140505"});
  }
  // Fifty products at 5 make 250, the same as 100 materials at 2.5, so the value that enters
  // equals the value consumed.
  for (int i = 0; i < kProductos; ++i)
    t.productos.push_back({.codigo = std::string("P").append(std::to_string(i)),
                           .nombre = "Producto",
                           .presentacion = "UNIDAD",
                           .tipo = "PF",
                           .cantidad = Decimal(1),
                           .cosuni = Decimal(5),
                           .total = Decimal(5),
                           .duracion = 30,
                           .cuenta = "141005"});
  return t;
}

// The capture, read once before either side runs: in random turns the
// baseline's lot rows, written first, moved the lots' dates it reads.
const plant::Transformacion& laTransformacion() {
  // Built on the first call and shared by both writers. The baseline writes L1 with expiry 10
  // April while the loaded L1 expires on day 101, 11 April; read after such a write, MIN would
  // return the earlier date.
  static const plant::Transformacion t = [] {
    data::Connection c(connectionText());
    return transformacion(c);
  }();
  return t;
}

void BM_Grabar(benchmark::State& state) {
  // Connecting and fetching the capture stay outside the timed loop.
  data::Connection c(connectionText());
  const plant::Transformacion& t = laTransformacion();
  for (auto _ : state) {
    // Declared outside the try so that the handler can still put it before the error text.
    std::string paso;
    try {
      benchmark::DoNotOptimize(plant::grabarTransformacion(c, t, paso).movId);
    } catch (const std::exception& x) {
      // After SkipWithError the function has to leave the loop itself, hence the return.
      state.SkipWithError((paso + ": " + x.what()).c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * (kProductos + kLotes));
}

// The same rows by hand: the balances of the materials read once, the
// counters moved, both headers, lines and lots by batched inserts, the
// voucher with its lines.
void BM_InsertsPorLotes(benchmark::State& state) {
  data::Connection c(connectionText());
  const plant::Transformacion& t = laTransformacion();
  for (auto _ : state) {
    // One transaction holds every statement of the turn, so the row locks taken by the first read
    // last until all the rows are written.
    data::runUnitOfWork(c, [&](data::Transaction&) {
      {
        // The inner block destroys the recordset before the next statements use the same
        // connection.
        data::Recordset rs(c,
                           "SELECT d.det_cod, l.lot_lote, SUM(l.lot_cantidad) FROM "
                           "movinv_lot_2026 l JOIN movinv_det_2026 d ON d.det_id = l.det_id "
                           "JOIN mae_productos p ON p.empresa = 1 AND p.art_codigo = d.det_cod "
                           "WHERE p.art_gru = 'G' AND d.det_bod = 1 GROUP BY d.det_cod, "
                           "l.lot_lote FOR UPDATE");
      }
      // Braced initialisers run left to right, so EB is numbered before SB. cab[0] is the
      // products' entry and cab[1] the materials' issue.
      const long long cab[2] = {bench::cabeceraNumerada(c, "EB", 1, "pf1"),
                                bench::cabeceraNumerada(c, "SB", 1, "pf1")};
      // Rows are laid flat, eight values each in the column order of insertRows below: 400 values
      // for the products and 800 for the materials. A new column needs its value in both loops.
      std::vector<data::Value> entrada, salida;
      for (const plant::ProductoTransformado& p : t.productos)
        for (data::Value v :
             {data::Value(cab[0]), data::Value(p.codigo), data::Value(5), data::Value(p.cantidad),
              data::Value(p.cosuni), data::Value(p.total), data::Value(1), data::Value("bench")})
          entrada.push_back(v);
      // Issues carry negative quantity and total but a positive unit cost: -1, 2.5, -2.5.
      for (const plant::MateriaConsumida& m : t.materias)
        for (data::Value v :
             {data::Value(cab[1]), data::Value(m.codigo), data::Value(1), data::Value(-m.cantidad),
              data::Value(m.cosuni), data::Value(-m.total), data::Value(1), data::Value("bench")})
          salida.push_back(v);
      // Iterating over addresses avoids copying both vectors into the initialiser list.
      for (const auto* filas : {&entrada, &salida})
        c.insertRows("movinv_det_2026",
                     {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_cosuni", "det_total",
                      "det_lot", "crea_usuario"},
                     *filas);
      // Selecting from the lines just written picks up the det_id values the database gave them. 9
      // April is 10 March plus the products' 30 days.
      c.execute(
          "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
          "lot_cantidad) SELECT d.cab_id, d.det_id, 'EB-1', '2026-03-10', '2026-04-09', "
          "d.det_cantidad FROM movinv_det_2026 d WHERE d.cab_id = ?",
          {cab[0]});
      // The minus turns the line's -1 into a lot quantity of 1, since lots are stored positive and
      // readers take the sign from the line.
      c.execute(
          "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
          "lot_cantidad) SELECT d.cab_id, d.det_id, 'L1', '2026-01-01', '2026-04-10', "
          "-d.det_cantidad FROM movinv_det_2026 d WHERE d.cab_id = ?",
          {cab[1]});
      c.execute(
          "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
          "mov_fec, mov_estado, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES "
          "(1, 'fab', ?, 'SB', '1', '2026-03-10', 'Activo', NOW(), 'bench', NOW(), 'bench')",
          {cab[0]});
      // Read before the next insert, which could replace the connection's last identity.
      const long long mov = static_cast<long long>(c.lastIdentity());
      // The sign picks account and side: a product of 1 at 5 debits 141005 by 5, a material of -1
      // at -2.5 credits 140505 by 2.5. Both sides add up to 250.
      c.execute(
          "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_concepto, lmov_debito, "
          "lmov_credito, lmov_orden, crea_usuario) SELECT ?, IF(det_cantidad > 0, '141005', "
          "'140505'), CONCAT('CONCEPTO ', det_cod), IF(det_cantidad > 0, det_total, 0), "
          "IF(det_cantidad < 0, -det_total, 0), det_id, 'bench' FROM movinv_det_2026 WHERE "
          "cab_id IN (?, ?)",
          {mov, cab[0], cab[1]});
    });
  }
  state.SetItemsProcessed(state.iterations() * (kProductos + kLotes));
}

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  // The capture is read inside the preparation, after the load, so no timed turn pays for it.
  if (!bench::preparar("bench_transformacion", [] {
        setUpDatabase();
        laTransformacion();
      }))
    return 1;
  // The names given here are the keys that ratio and medians look up below. Each repetition is a
  // single iteration, giving five samples per median.
  for (auto* bm : {benchmark::RegisterBenchmark("Rutina", BM_Rutina),
                   benchmark::RegisterBenchmark("Select", BM_Select),
                   benchmark::RegisterBenchmark("Grabar", BM_Grabar),
                   benchmark::RegisterBenchmark("InsertsPorLotes", BM_InsertsPorLotes)})
    bm->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  // A zero ratio skips the report, and with it the at() lookups, which throw when a name has no
  // median.
  if (const double r = reporter.ratio("Rutina", "Select"))
    bench::informarObjetivo("bench_transformacion",
                            "los lotes de un grupo de 20 materias primas (un año de " +
                                bench::lineas(bench::benchLines()) + ")",
                            r, t.at("Rutina").first, t.at("Select").first,
                            "la misma consulta escrita para el año", 1.3);
  if (const double r = reporter.ratio("Grabar", "InsertsPorLotes"))
    bench::informarObjetivo("bench_transformacion",
                            "una transformación de 50 productos y 100 lotes", r,
                            t.at("Grabar").first, t.at("InsertsPorLotes").first,
                            "las mismas filas por INSERT por lotes", 2);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  // The exit code follows the reporter's failure flag, not whether a target was met.
  return reporter.failed ? 1 : 0;
}
