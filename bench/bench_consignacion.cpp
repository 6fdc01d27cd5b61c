// The consignment legalisation's pending list against plain Connector/C: a
// year of 20,000 entry lines into one consignment warehouse (2,000 entries
// over 500 products, a tenth partly legalised) and the legalising
// warehouse's stock of every product, listed by FRMCONSIGNA's
// MOSTRAR-PENDIENTES into the grid model (headless), beside the same
// statement read with the raw client calls into strings. Prints the ratio
// (target: within 1.5x).
//
// Run it against a private server, in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/release/bin/bench_consignacion
// It creates and drops the database "teskal_bench_consigna".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "stock/consignacion/frmconsigna.h"

namespace {

using namespace teskal;

// Compares the pending list built by a form with the same rows fetched by a bare client loop.
// setUpDatabase fills 2025 with entries in warehouse 7 and one stock entry in warehouse 1.
// BM_Formulario prepares the session, opens the form, times its listing and checks the row count.
// BM_Raw times a statement with the company, warehouses and cut-off date written in, which have to
// match that session and data.
constexpr int kEntradas = 2'000;
constexpr int kLineas = 10;  // per entry
constexpr int kProductos = 500;
constexpr const char* kDatabase = "teskal_bench_consigna";

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  // Rows left by an interrupted run would otherwise upset the count checked later.
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("CALL sp_crear_tablas_anio(2025)");
  c.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna, comprobantes) VALUES "
      "(1, 7, 'Consignación', 1, 1), (1, 1, 'Principal', 0, 1)");
  // seq_1_to_N is a table of MariaDB's Sequence engine holding 1 to N. The one header beyond
  // kEntradas, 2001, carries the stock. seq % 360 keeps the dates between 1 January and 26
  // December, inside the cut-off.
  c.execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec) SELECT seq, 1, "
      "'EC', seq, '2025-01-01' + INTERVAL (seq % 360) DAY FROM seq_1_to_" +
      std::to_string(kEntradas + 1));
  // Sequence 4010 goes to header 1 + 4010 % 2000 = 11, product P10, with 4 of 10 units legalised
  // and 6 pending. As 2000 is a multiple of 500, the ten lines of an entry share one product. No
  // line is fully legalised, so all 20,000 stay pending.
  c.execute(
      "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, "
      "det_cantidad_leg, det_cosuni, det_total) SELECT 1 + seq % " +
      std::to_string(kEntradas) + ", CONCAT('P', seq % " + std::to_string(kProductos) +
      "), 7, 10, IF(seq % 10 = 0, 4, 0), 100, 1000 FROM seq_1_to_" +
      std::to_string(kEntradas * kLineas));
  // seq - 1 gives P0 to P499, the codes used above, so each pending line finds a stock of 30
  // costing 3600.
  c.execute(
      "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) SELECT " +
      std::to_string(kEntradas + 1) + ", CONCAT('P', seq - 1), 1, 30, 120, 3600 FROM seq_1_to_" +
      std::to_string(kProductos));
  // Refreshes the optimizer's statistics after the bulk load, so plans rest on the loaded rows.
  c.execute("ANALYZE TABLE movinv_cab_2025, movinv_det_2025, movinv_lot_2025");
}

// --- through the form ------------------------------------------------------------

void BM_Formulario(benchmark::State& state) {
  forms::headless::Headless h;
  // Matches the raw statement's cut-off of 2025/12/31, as company 1 below matches its empresa = 1.
  forms::fixToday({2025, 12, 31});
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  auto f = h.open<stock::FRMCONSIGNA>();
  if (!f->isOpen()) throw std::runtime_error("FRMCONSIGNA no abrió");
  int filas = 0;
  for (auto _ : state) {
    f->MOSTRAR_PENDIENTES();
    filas = f->grid("VSFlex").rows() - 1;
  }
  // A message raised while listing counts as a failure, and the exact row count keeps a short list
  // from passing for a fast one.
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  if (filas != kEntradas * kLineas) throw std::runtime_error("filas: " + std::to_string(filas));
  state.counters["filas"] = filas;
  forms::headless::closeBox(*f);
  forms::fixToday({});
}

// --- raw Connector/C -------------------------------------------------------------

void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  // The setup inserts no lots, so the left join leaves each line once, with an empty lot and the
  // header's date in the lot date columns. Stock is summed per product before joining, which keeps
  // it from multiplying the pending rows.
  const std::string sql =
      "SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y%m%d') AS fec, d.det_cod AS codigo, "
      "d.det_cantidad AS cantidad, d.det_inv, d.det_ser, d.det_lot, d.det_cosuni, "
      "d.det_cantidad - d.det_cantidad_leg AS det_cantidad_xleg, d.det_id, "
      "IFNULL(l.lot_lote, '') AS lot_lote, "
      "DATE_FORMAT(IFNULL(l.lot_fecprod, c.cab_fec), '%Y%m%d') AS lot_fecprod, "
      "DATE_FORMAT(IFNULL(l.lot_fecven, c.cab_fec), '%Y%m%d') AS lot_fecven, "
      "IFNULL(l.lot_cantidad, 0) AS lot_cantidad, d.det_codiva, d.det_poriva, d.det_inciva, "
      "IFNULL(s.saldo, 0) AS saldo, IFNULL(s.costo_total, 0) AS costo_total "
      "FROM movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id "
      "LEFT JOIN movinv_lot_2025 l ON l.cab_id = d.cab_id AND l.det_id = d.det_id "
      "LEFT JOIN (SELECT d2.det_cod, SUM(d2.det_cantidad) AS saldo, SUM(d2.det_total) AS "
      "costo_total FROM movinv_det_2025 d2 JOIN movinv_cab_2025 c2 ON c2.cab_id = d2.cab_id "
      "WHERE d2.det_bod = 1 AND c2.empresa = 1 AND c2.cab_estado = 'Activo' "
      "GROUP BY d2.det_cod) s ON s.det_cod = d.det_cod "
      "WHERE d.det_bod = 7 AND c.empresa = 1 AND c.cab_fec <= '2025/12/31' AND c.cab_estado = "
      "'Activo' AND d.det_cantidad > 0 AND d.det_cantidad - d.det_cantidad_leg > 0 "
      "ORDER BY c.cab_fec, c.cab_id, d.det_id, l.lot_id";
  long long filas = 0;
  for (auto _ : state) {
    if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
    // Rows are streamed, so the loop has to fetch up to the null row before the connection can
    // take another query.
    MYSQL_RES* r = mysql_use_result(m);
    const unsigned n = mysql_num_fields(r);
    std::vector<std::vector<std::string>> celdas;
    filas = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      // The lengths belong to the current row, so they are asked for after each fetch. A NULL
      // column becomes an empty string.
      unsigned long* len = mysql_fetch_lengths(r);
      auto& fila = celdas.emplace_back();
      for (unsigned i = 0; i < n; ++i)
        fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
      ++filas;
    }
    mysql_free_result(r);
    benchmark::DoNotOptimize(celdas);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

// Each repetition calls the function anew and times one listing; connecting or opening the form
// stays outside the timed loop.
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(&argc, argv, "bench_consignacion", kDatabase, setUpDatabase,
                                    "MOSTRAR-PENDIENTES", "plain Connector/C (real time)", 1.5);
}
