// The manufacturing desk: a 500-line production order saved from its work
// rows (grabarOdp: the capture locked, the period, the number from the
// type's counter, the header, the lines and their production data, the work
// rows removed) against the same rows read and written by batched prepared
// INSERTs in one transaction (target: within 2x); and the desk's list of a
// month of production orders from a year of 1,000,000 inventory lines
// (TESKAL_BENCH_LINEAS for fewer) against the same query read raw through
// Connector/C (target: within 1.3x). Medians of the repetitions.
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_produccion
// It creates and drops the database "teskal_bench_produccion".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "plant/frmfab.h"
#include "plant/grabar_odp.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;

// Weighs two operations of the desk against hand-written baselines, on one database that main has
// built before the runs and drops after them. Both saving benchmarks lay down a fresh capture with
// the timer paused and then turn it into a voucher, 'OP' through the desk's own save and 'OB' by
// plain statements, so each type keeps its own counter. The two list benchmarks read the same
// month, one through the form and one through the raw client. The captures are dated 30 December,
// away from the June that the list reads.
constexpr const char* kDatabase = "teskal_bench_produccion";
constexpr int kLineasOrden = 500;
constexpr int kLineasPorCabecera = 10;

std::string connectionText() { return bench::connectionText(kDatabase); }

// A year of orders (OP) and other inventory vouchers (EA) of 2026, ten lines each.
void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  // The tables of 2026 have to exist before the movinv_*_2026 inserts below.
  c.execute("CALL sp_crear_tablas_anio(2026)");
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  // The list keeps the types with com_inv_odp = 1, so 'EA' is there to be filtered out. The
  // counter of 'OP' starts at 90000000, far above the numbers seeded below (1 to 100,000 for a
  // million lines), so new orders don't run into them.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_odp, "
      "com_controla, com_prox) VALUES (1, 'OP', 'ORDENES', 1, 1, 1, 90000000), "
      "(1, 'EA', 'ENTRADAS', 1, 0, 1, 1), (1, 'OB', 'ORDENES BASE', 1, 1, 0, 1)");
  c.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (71654321, 'RESPONSABLE')");
  const long long cabeceras = bench::benchLines() / kLineasPorCabecera;
  // One voucher in four is an order: 25,000 of 100,000. The dates spread evenly over the year, and
  // the + 1 in the divisor keeps the last voucher inside it: 100000 * 365 DIV 100001 = 364, 31
  // December, where dividing by 100000 would give 365 and fall on 1 January 2027.
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
      "cab_nit) SELECT seq, 1, IF(seq % 4 = 0, 'OP', 'EA'), seq, '2026-01-01' + INTERVAL (seq * "
      "365 DIV " +
      std::to_string(cabeceras + 1) + ") DAY, '08:00:00', 71654321 FROM seq_1_to_" +
      std::to_string(cabeceras));
  // A join without a condition, so each header gets the lines P1 to P10. The cab_id written
  // explicitly above is what ties them to it.
  c.execute(
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad) SELECT c.cab_id, "
      "CONCAT('P', l.seq), 0, 1 FROM movinv_cab_2026 c JOIN seq_1_to_" +
      std::to_string(kLineasPorCabecera) + " l");
}

// A capture of 500 lines; its id.
long long capturar(data::Connection& c, const char* tipo) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
      "tmp_fecha, tmp_nit, tmp_tven, tmp_conc) VALUES (1, 'odp', 'bench', ?, 'X', '2026-12-30', "
      "71654321, '2026-12-31', 'Orden de prueba')",
      {tipo});
  // Read before any other insert on this connection, since it is the key the 500 detail rows hang
  // from.
  const long long id = static_cast<long long>(c.lastIdentity());
  std::vector<data::Value> filas;
  // Packed once and shared by all the lines. BM_InsertsPorLotes cuts it again by position, so a
  // change in the packed layout must be carried there.
  const std::string comenta = plant::empacarComentario("Comentario", "Norte", "Jorge", "PV-1");
  for (int i = 0; i < kLineasOrden; ++i) {
    char cod[16];
    std::snprintf(cod, sizeof cod, "P%d", i);
    // One flat list, four values a line in the order of the columns named in insertRows: 500 lines
    // make 2,000 values.
    for (data::Value v : {data::Value(id), data::Value(cod), data::Value(3), data::Value(comenta)})
      filas.push_back(std::move(v));
  }
  c.insertRows("tmp_detalle_inv", {"tmp_id", "tmp_cod", "tmp_cantidad", "tmp_comenta"}, filas);
  return id;
}

// Needs a new capture on each pass because the save removes the work rows it has read.
void BM_GrabarOdp(benchmark::State& state) {
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    const long long id = capturar(c, "OP");
    state.ResumeTiming();
    std::string paso;
    try {
      benchmark::DoNotOptimize(plant::grabarOdp(c, 1, id, 2, "bench", paso).cabId);
    } catch (const std::exception& e) {
      // The range-for loop would carry on after SkipWithError, hence the explicit return. The step
      // text in paso goes before the exception's message.
      state.SkipWithError((paso + ": " + e.what()).c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kLineasOrden);
}

// The same rows in and out by hand: the work rows read, the counter moved,
// header, lines and production rows by batched prepared inserts, the work
// rows removed, in one transaction.
void BM_InsertsPorLotes(benchmark::State& state) {
  data::Connection c(connectionText());
  int numero = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const long long id = capturar(c, "OB");
    state.ResumeTiming();
    // The statements go through c, the connection the unit of work was opened on, so the
    // Transaction parameter stays unnamed.
    data::runUnitOfWork(c, [&](data::Transaction&) {
      std::vector<std::string> cods, comentas;
      {
        // ORDER BY tmp_id_det returns the lines in capture order, and cods[i] and comentas[i] stay
        // the two halves of one line. The braces end the recordset before the next statement on
        // the same connection.
        data::Recordset rs(c,
                           "SELECT tmp_cod, tmp_cantidad, tmp_comenta FROM tmp_detalle_inv "
                           "WHERE tmp_id = ? ORDER BY tmp_id_det",
                           {id});
        for (; !rs.eof(); rs.moveNext()) {
          cods.push_back(rs["tmp_cod"].str());
          comentas.push_back(rs["tmp_comenta"].str());
        }
      }
      // Moved for its cost alone: the number stored in the header comes from the local numero.
      c.execute(
          "UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 AND "
          "com_cod = 'OB'");
      c.execute(
          "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
          "cab_ctrl_ven, cab_comenta, crea_fecha, crea_usuario, modif_fecha, modif_usuario) "
          "VALUES (1, 'OB', ?, '2026-12-30', CURTIME(), 71654321, '2026-12-31', 'Orden de prueba', "
          "NOW(), 'bench', NOW(), 'bench')",
          {static_cast<long long>(++numero)});
      // Taken before insertRows generates further ids; the lines and the production rows both need
      // the header's.
      const auto cab = c.lastIdentity();
      std::vector<data::Value> det;
      for (const auto& cod : cods)
        for (data::Value v : {data::Value(cab), data::Value(cod), data::Value(0), data::Value(3),
                              data::Value("Comentario"), data::Value("bench")})
          det.push_back(std::move(v));
      c.insertRows("movinv_det_2026",
                   {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_comenta", "crea_usuario"},
                   det);
      // The lines' ids are read back in rising order, which is the order they were inserted in, so
      // ids[i] belongs to cods[i] and comentas[i].
      std::vector<long long> ids;
      {
        data::Recordset rs(c, "SELECT det_id FROM movinv_det_2026 WHERE cab_id = ? ORDER BY det_id",
                           {cab});
        for (; !rs.eof(); rs.moveNext()) ids.push_back(rs[0].int64());
      }
      std::vector<data::Value> odp;
      // The branch is the five characters at offset 662 of the packed comment, while the name and
      // the order number are written as literals. substr throws if a comment comes back shorter
      // than 662 characters.
      for (std::size_t i = 0; i < ids.size(); ++i)
        for (data::Value v :
             {data::Value(cab), data::Value(ids[i]), data::Value(comentas[i].substr(662, 5)),
              data::Value("Jorge"), data::Value("PV-1")})
          odp.push_back(std::move(v));
      c.insertRows("movinv_odp_2026", {"cab_id", "det_id", "odp_suc", "odp_nom", "odp_ped"}, odp);
      c.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ?", {id});
      c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {id});
    });
  }
  state.SetItemsProcessed(state.iterations() * kLineasOrden);
}

// The desk's statement for June's orders of every type.
const char* kListaMes =
    "SELECT c.cab_id, c.cab_tip, c.cab_num, CAST(c.cab_fec AS CHAR) AS cab_fec, c.cab_estado, "
    "CASE c.cab_estado WHEN 'Anulado' THEN '*** Anulado ***' ELSE t.TER_NOMBRE END AS origen "
    "FROM movinv_cab_2026 c JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = "
    "c.cab_tip LEFT OUTER JOIN vterceros t ON t.TER_NIT = c.cab_nit WHERE c.empresa = 1 AND "
    "c.cab_fec >= '2026-06-01' AND c.cab_fec < '2026-06-01' + INTERVAL 1 MONTH AND EXISTS "
    "(SELECT 1 FROM movinv_det_2026 l WHERE l.cab_id = c.cab_id) AND m.com_inv_odp = 1 "
    "ORDER BY c.cab_tip, c.cab_num, c.cab_fec";

void BM_ListaMesCruda(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  std::size_t filas = 0;
  for (auto _ : state) benchmark::DoNotOptimize(filas = bench::rawReadFirst(m, kListaMes));
  state.counters["filas"] = static_cast<double>(filas);
  mysql_close(m);
}

// The session's records are filled before the form opens, and opening it and choosing the month
// stay outside the loop, so the timing covers just the refill of the grid. Picking 14 June matches
// the raw query, which runs from 1 June up to but not including 1 July.
void BM_ListaMesEscritorio(benchmark::State& state) {
  forms::headless::Headless h;
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  auto f = h.open<plant::FRMFAB>();
  forms::headless::click(*f, "ChkMes");
  forms::headless::pickDate(*f, "calendario", "2026/06/14");
  for (auto _ : state) f->MOSTRAR_MOVINV();
  state.counters["filas"] = f->grid("TAB-MOVINV").rows() - 1;
  f->close();
}

// The counts are fixed because the library would otherwise choose them from the measured time,
// which leaves out the 500-line capture that each saving pass lays down.
BENCHMARK(BM_InsertsPorLotes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GrabarOdp)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListaMesCruda)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListaMesEscritorio)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Interleaving mixes the repetitions of the benchmarks, so a slow drift of the server or the
  // machine weighs on both sides of a ratio.
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("bench_produccion", setUpDatabase)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  // Both tuples must have one type for the braced list to be deduced, which is why the second
  // label is wrapped in std::string. A ratio of zero prints nothing and skips the at() lookups.
  for (const auto& [a, b, que, contra, objetivo] :
       {std::tuple{"BM_GrabarOdp", "BM_InsertsPorLotes",
                   "una orden de producción de " + std::to_string(kLineasOrden) + " líneas grabada",
                   "the same rows read and written by batched prepared INSERTs in one transaction",
                   2.0},
        std::tuple{"BM_ListaMesEscritorio", "BM_ListaMesCruda",
                   std::string("la lista de órdenes de un mes del escritorio"),
                   "its raw query read by Connector/C (real time)", 1.3}})
    if (const double r = reporter.ratio(a, b))
      bench::informarObjetivo("bench_produccion", que, r, t.at(a).first, t.at(b).first, contra,
                              objetivo);
  // Reached after a failed benchmark too, since reporter.failed is read only for the exit code.
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
