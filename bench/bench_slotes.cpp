// The lot picker of issues on a product with 5,000 lots received over a
// year (half of them partly issued): FRMSLOTES opened on the line (the
// listing of the lots with a balance into the grid, headless) and saved with
// every lot taken whole (5,000 rows under the call's key), against the raw
// balance query read into strings and the same rows written by multi-row
// inserts in one transaction. Prints the ratio (target: within 2x).
//
// Run it against a private server, in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_slotes
// It creates and drops the database "teskal_bench_slotes".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "stock/lotes_series/frmslotes.h"

namespace {

using namespace teskal;

constexpr int kLotes = 5'000;
constexpr const char* kDatabase = "teskal_bench_slotes";
constexpr const char* kClave = "tmp_bench_lot_2025031810203040";
long long total = 0;  // what the lots hold, the line's quantity

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("CALL sp_crear_tablas_anio(2025)");
  // The receipt's and the types move stock: a lot's balance counts
  // only such documents.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES (1, 'EN', "
      "'ENTRADAS', 1), (1, 'SA', 'SALIDAS', 1)");
  const std::string n = std::to_string(kLotes);
  // One receipt a lot, on a day of the year; every other lot partly issued.
  c.execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "SELECT seq, 1, IF(seq > " +
      n + ", 'SA', 'EN'), seq, MAKEDATE(2025, 1 + seq % 365), 'Activo' FROM seq_1_to_" +
      std::to_string(kLotes + kLotes / 2));
  c.execute(
      "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad) SELECT seq, "
      "seq, 'PL', 1, IF(seq > " +
      n + ", -3, 10 + seq % 7) FROM seq_1_to_" + std::to_string(kLotes + kLotes / 2));
  c.execute(
      "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
      "lot_cantidad) SELECT seq, seq, CONCAT('L', LPAD(IF(seq > " +
      n + ", (seq - " + n + ") * 2, seq), 6, '0')), '2025-01-01', '2027-01-01', IF(seq > " + n +
      ", 3, 10 + seq % 7) FROM seq_1_to_" + std::to_string(kLotes + kLotes / 2));
  data::Recordset s(c,
                    "SELECT SUM(IF(d.det_cantidad < 0, -1, 1) * l.lot_cantidad) AS t FROM "
                    "movinv_lot_2025 l JOIN movinv_det_2025 d ON d.det_id = l.det_id");
  total = s["t"].int64();
}

void linea() {
  auto& lk = lkLote();
  lk.clear();
  lk.producto = "PL";
  lk.nombre = "Producto por lotes";
  lk.bodega = 1u;
  lk.cantidad = static_cast<std::uint64_t>(total);
  lk.tmpId = 7u;
  lk.idDet = 3u;
  lk.aceptado = "N";
  lk.seleccion = kClave;
  lkAnoCom().ano = 2025u;
}

// --- through the form ------------------------------------------------------------

void BM_Formulario(benchmark::State& state) {
  forms::headless::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  int filas = 0;
  for (auto _ : state) {
    linea();
    auto f = h.open<stock::FRMSLOTES>();
    // The user takes every lot whole.
    state.PauseTiming();
    forms::Grid& g = f->grid("VsFlexLote");
    filas = g.rows() - 1;
    for (int r = 1; r < g.rows(); ++r) g.setValue(r, 4, g.value(r, 3));
    state.ResumeTiming();
    forms::headless::click(*f, "CMD-SALVAR");
    if (f->isOpen() || lkLote().aceptado.str() != "S")
      throw std::runtime_error(h.messages.empty() ? "no grabó" : h.messages.back().text);
  }
  if (filas != kLotes) throw std::runtime_error("filas: " + std::to_string(filas));
  state.counters["filas"] = filas;
}

// --- raw Connector/C -------------------------------------------------------------

void query(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
}

std::string quoted(MYSQL* m, const std::string& s) {
  std::string out(s.size() * 2 + 1, '\0');
  out.resize(mysql_real_escape_string(m, out.data(), s.data(), s.size()));
  return "'" + out + "'";
}

void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::string saldos =
      "SELECT l.lot_lote, MIN(l.lot_fecprod) AS prod, MIN(l.lot_fecven) AS vence, "
      "SUM(CASE WHEN d.det_cantidad < 0 THEN -l.lot_cantidad ELSE l.lot_cantidad END) AS saldo "
      "FROM movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id JOIN "
      "mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip JOIN movinv_lot_2025 "
      "l ON l.cab_id = d.cab_id AND l.det_id = d.det_id WHERE c.empresa = 1 AND c.cab_estado IN "
      "('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 AND (m.com_inv = 1 OR "
      "m.com_fac = 1 OR m.com_rem = 1 OR m.com_not = 1) AND d.det_cod = 'PL' AND d.det_bod = 1 "
      "GROUP BY l.lot_lote ORDER BY l.lot_lote, vence, prod";
  long long filas = 0;
  for (auto _ : state) {
    query(m, saldos);
    MYSQL_RES* r = mysql_use_result(m);
    std::vector<std::vector<std::string>> lotes;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      unsigned long* len = mysql_fetch_lengths(r);
      auto& fila = lotes.emplace_back();
      for (unsigned i = 0; i < 4; ++i)
        fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
    }
    mysql_free_result(r);
    filas = static_cast<long long>(lotes.size());
    query(m, "START TRANSACTION");
    query(m, "DELETE FROM tmp_sel_lot WHERE tmp_sel = " + quoted(m, kClave));
    for (std::size_t i = 0; i < lotes.size(); i += 500) {
      std::string sql =
          "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad) "
          "VALUES ";
      for (std::size_t j = i; j < lotes.size() && j < i + 500; ++j)
        sql += (j > i ? ", (" : "(") + quoted(m, kClave) + ", " + quoted(m, lotes[j][0]) + ", " +
               quoted(m, lotes[j][1]) + ", " + quoted(m, lotes[j][2]) + ", " + lotes[j][3] + ")";
      query(m, sql);
    }
    query(m, "COMMIT");
  }
  mysql_close(m);
  if (filas != kLotes) throw std::runtime_error("filas: " + std::to_string(filas));
  state.counters["filas"] = static_cast<double>(filas);
}

BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(&argc, argv, "bench_slotes", kDatabase, setUpDatabase,
                                    "los 5.000 lotes de un producto tomados y grabados (FRMSLOTES)",
                                    "the raw balance query and batched inserts (real time)", 2);
}
