// The grouping of delivery notes against plain Connector/C: a customer with
// 2,000 pending delivery notes of two lines each (over 50 products and two
// projects), listed by FRMFACSUMAREM's CARGA-REMISIONES through
// sp_ventas_grurem and the first 727 of the list, as many as the form takes
// marked in a year (its filter's length), consolidated by
// CONSOLIDAR-REMISIONES into the grid model (headless), beside the plain
// selects of the same rows (the pending headers, and the marked notes' lines
// grouped by product, warehouse, tax and project) read with the raw client
// calls into strings. Prints the ratio (target: within 3x).
//
// Run it against a private server, in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/release/bin/bench_grurem
// It creates and drops the database "teskal_bench_grurem".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/factura/frmfacsumarem.h"

namespace {

using namespace teskal;

// Times two readings of the same seeded rows, one through the form and one through raw client
// calls. setUpDatabase builds the data once through SQL; BM_Formulario then drives a headless form
// through session records that must be filled before it opens, while BM_Raw builds its SQL text
// first and times just the reads. The two sides share the database, the customer and the cut-off
// day 2025-12-31, so a change to one side's filter or seed has to be matched in the other.
constexpr int kRemisiones = 2'000;
constexpr int kMarcadas = 727;
constexpr const char* kDatabase = "teskal_bench_grurem";
constexpr const char* kCliente = "800100200";

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  // The connection text names the database, so the connection can be opened only after the drop
  // and the migration.
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("CALL sp_crear_tablas_anio(2024)");
  c.execute("CALL sp_crear_tablas_anio(2025)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem) VALUES (1, 'RM', "
      "'Remisión', 1)");
  c.execute(std::string("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (") + kCliente +
            ", 'Cliente')");
  // Days run from 2025-01-01 to 2025-10-27 (seq % 300), all before the cut-off of both readings.
  // Even ids go to PR1 and odd ids to PR2.
  c.execute(std::string("INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, "
                        "cab_nit, cab_estado, cab_proy) SELECT seq, 1, 'RM', CONCAT('R-', seq), "
                        "'2025-01-01' + INTERVAL (seq % 300) DAY, ") +
            kCliente + ", 'Activo', IF(seq % 2 = 0, 'PR1', 'PR2') FROM seq_1_to_" +
            std::to_string(kRemisiones));
  // Sequence numbers s and s + 2000 fall on the same note and, as 2000 is a multiple of 50, on the
  // same product: 1 and 2001 both give note 2 a line of P1.
  c.execute(
      "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_total) SELECT "
      "1 + seq % " +
      std::to_string(kRemisiones) + ", CONCAT('P', seq % 50), 3, -2, -20 FROM seq_1_to_" +
      std::to_string(2 * kRemisiones));
  // Copies the ids of the lines just written, so it has to run after them; each line gets one sale
  // row of 2000.
  c.execute(
      "INSERT INTO movinv_ven_2025 (cab_id, det_id, ven_cod, ven_total) SELECT cab_id, det_id, "
      "det_cod, 2000 FROM movinv_det_2025");
  c.execute("ANALYZE TABLE movinv_cab_2025, movinv_det_2025, movinv_ven_2025");
}

void BM_Formulario(benchmark::State& state) {
  forms::headless::Headless h;
  forms::fixToday({2025, 12, 31});
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  const std::string ruta = (std::filesystem::temp_directory_path() / "bench-grurem.tmp").string();
  // A fixed-width record padded with blanks. Each replace swaps as many characters as it writes,
  // so the length stays 36687; the path starts at 36431 and has the last 256 places.
  std::string g(36687, ' ');
  g[0] = 'F';
  g.replace(1, 4, "2025");
  g.replace(36431, ruta.size(), ruta);
  lkLegalizaGrurem().datos = records::Text<36687>(g);
  auto f = h.open<sales::FRMFACSUMAREM>();
  if (!f->isOpen()) throw std::runtime_error("FRMFACSUMAREM no abrió");
  forms::headless::chooseIndex(*f, "CboCom", 0);
  f->text("TXTNIT").setText(kCliente);
  int documentos = 0, lineas = 0;
  for (auto _ : state) {
    f->CARGA_REMISIONES();
    auto& docs = f->grid("TABMOV");
    // Row 0 is the heading, so marking starts at 1. The listing is loaded again in each pass, and
    // the marks are set again inside the timed loop.
    for (int r = 1; r < docs.rows() && r <= kMarcadas; ++r) docs.setTextMatrix(r, 4, "1");
    if (!f->CONSOLIDAR_REMISIONES()) throw std::runtime_error("consolidación rechazada");
    documentos = docs.rows() - 1;
    lineas = f->grid("TABMOV1").rows() - 1;
  }
  // A message left by the form counts as a failure, so a refused run can't pass for a fast one.
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  if (documentos != kRemisiones) throw std::runtime_error("docs: " + std::to_string(documentos));
  state.counters["documentos"] = documentos;
  state.counters["lineas"] = lineas;
  forms::headless::closeBox(*f);
  forms::fixToday({});
}

// Runs one query and copies each cell into a string, returning the row count. NULL becomes an
// empty string.
long long leer(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
  // Rows are streamed, not buffered, so they must be fetched to the end before the connection can
  // take the next query.
  MYSQL_RES* r = mysql_use_result(m);
  const unsigned n = mysql_num_fields(r);
  std::vector<std::vector<std::string>> celdas;
  long long filas = 0;
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    unsigned long* len = mysql_fetch_lengths(r);
    auto& fila = celdas.emplace_back();
    for (unsigned i = 0; i < n; ++i)
      fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
    ++filas;
  }
  mysql_free_result(r);
  benchmark::DoNotOptimize(celdas);
  return filas;
}

void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  // Multiplying by SIGN makes the pending test work for negative quantities: -2 with 0 settled
  // gives 2 and is listed, while -2 with -2 settled gives 0 and is not.
  const std::string lista =
      std::string(
          "SELECT cb.cab_id, cb.cab_num, cb.cab_fec, cb.cab_odc, '' AS placa, cb.cab_proy FROM "
          "movinv_cab_2025 cb WHERE cb.empresa = 1 AND cb.cab_tip = 'RM' AND cb.cab_nit = ") +
      kCliente +
      " AND cb.cab_fec <= '2025-12-31' AND cb.cab_estado = 'Activo' AND EXISTS (SELECT 1 FROM "
      "movinv_det_2025 dt WHERE dt.cab_id = cb.cab_id AND (dt.det_cantidad - "
      "dt.det_cantidad_leg) * SIGN(dt.det_cantidad) > 0) ORDER BY cb.cab_fec, cb.cab_num";
  // The notes the form marks: the first of the list, in its order.
  std::string ids;
  // Runs before the timed loop, so the raw side isn't charged for choosing the ids. The id is the
  // first column of the list.
  for (const auto& fila : bench::rawCells(m, lista + " LIMIT " + std::to_string(kMarcadas)))
    ids += (ids.empty() ? "" : ",") + fila[0];
  // The left joins keep lines that have no sale or product row; a missing product name reads
  // '***'. The 727 notes bring 1,454 lines, which fall into 50 groups because each product's notes
  // share one project.
  const std::string consolidado =
      "SELECT dt.det_cod, IFNULL(MAX(art.art_nombre), '***'), SUM(dt.det_cantidad), "
      "SUM(dt.det_total), IFNULL(SUM(vn.ven_total), 0), dt.det_bod, cb.cab_proy FROM "
      "movinv_det_2025 dt JOIN movinv_cab_2025 cb ON dt.cab_id = cb.cab_id LEFT JOIN "
      "movinv_ven_2025 vn ON vn.cab_id = dt.cab_id AND vn.det_id = dt.det_id LEFT JOIN "
      "mae_productos art ON cb.empresa = art.empresa AND dt.det_cod = art.art_codigo WHERE "
      "cb.empresa = 1 AND cb.cab_estado = 'Activo' AND cb.cab_id IN (" +
      ids +
      ") GROUP BY dt.det_cod, dt.det_bod, dt.det_codiva, dt.det_poriva, dt.det_inciva, "
      "cb.cab_proy";
  long long documentos = 0;
  for (auto _ : state) {
    documentos = leer(m, lista);
    leer(m, consolidado);
  }
  mysql_close(m);
  state.counters["documentos"] = static_cast<double>(documentos);
}

// With one iteration per repetition, the set-up inside each function is repeated seven times but
// stays outside the timed loop.
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(
      &argc, argv, "bench_grurem", kDatabase, setUpDatabase, "BM_Formulario", "BM_Raw",
      "las 2.000 remisiones pendientes de un cliente listadas y 727 consolidadas (FRMFACSUMAREM)",
      "the plain selects of the same rows read by plain Connector/C (real time)", 3,
      {"--benchmark_enable_random_interleaving=true"});
}
