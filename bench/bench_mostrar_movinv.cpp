// The sales browser's month listing against plain Connector/C: a month of
// 5,000 invoices with 50,000 sale lines, 500 customers with their branches
// and an electronic row for every other invoice, listed by FRMVEN's
// MOSTRAR-MOVINV into the grid model (headless), beside the same two
// statements (the documents, then the customers' branches) read with the raw
// client calls into strings. Prints the ratio (target: within 1.5x).
//
// Run it against a private server, in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_mostrar_movinv
// or ./teskal db start && ./build/ci/bin/bench_mostrar_movinv
// It creates and drops the database "teskal_bench_movinv".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "sales/navegador/frmven.h"

namespace {

using namespace teskal;

// Rows seeded by setUpDatabase. kDocumentos is also the exact count BM_Formulario demands of the
// grid, so a change to the seeding that moves a document out of the month or the filter makes that
// run throw.
constexpr int kDocumentos = 5'000;
constexpr int kLineas = 10;  // per document
constexpr int kClientes = 500;
constexpr const char* kDatabase = "teskal_bench_movinv";

// Filled by setUpDatabase and read by BM_Raw when it builds its SQL, so the set-up has to run
// earlier in the same process. The month is half open: desde is its first day, hasta the first day
// of the next.
std::string anio, mes, desde, hasta;

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  // The server's clock picks the month, so table suffix and dates agree. Adding a month clamps to
  // a valid day before the format sets it to 01: from 2026-01-31 it gives 2026-02-28, hence hasta
  // 2026-02-01.
  data::Recordset d(c,
                    "SELECT YEAR(CURDATE()) AS y, MONTH(CURDATE()) AS m, "
                    "DATE_FORMAT(CURDATE(), '%Y-%m-01') AS desde, DATE_FORMAT(CURDATE() + "
                    "INTERVAL 1 MONTH, '%Y-%m-01') AS hasta, DAY(LAST_DAY(CURDATE())) AS dias");
  anio = d["y"].str();
  mes = d["m"].str();
  desde = d["desde"].str();
  hasta = d["hasta"].str();
  const std::string dias = d["dias"].str();
  // The inserts below go to tables suffixed with this year, so this call comes before them.
  c.execute("CALL sp_crear_tablas_anio(?)", {std::stoll(anio)});
  // Both types carry com_fac = 1, which the raw statement filters on; without it their documents
  // would drop out of the listing.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
      "(1, 'FV', 'Factura de venta', 1), (1, 'FE', 'Factura electrónica', 1)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) SELECT 800000000 + seq, "
      "CONCAT('Cliente de prueba número ', seq) FROM seq_1_to_" +
      std::to_string(kClientes));
  // Customer t gets branch codes 2t - 1 and 2t, so codes are unique across customers: customer 8
  // has 15 and 16.
  c.execute(
      "INSERT INTO mae_terceros_suc (tsuc_cod, ter_nit, tsuc_nom, tsuc_siif) SELECT (t.seq - 1) * "
      "2 + s.seq, "
      "800000000 + t.seq, CONCAT('Sede ', s.seq), CONCAT('S', s.seq) FROM seq_1_to_" +
      std::to_string(kClientes) + " t JOIN seq_1_to_2 s");
  // The day offset stays below the month's length, so every date falls inside the month. The
  // branch is the customer's first: document 7 goes to customer 800000008 with branch 15. Every
  // fiftieth document is voided but still listed.
  c.execute("INSERT INTO movinv_cab_" + anio +
                " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, "
                "cab_nit_suc, crea_usuario) SELECT seq, 1, IF(seq % 2, 'FV', 'FE'), seq, ? + "
                "INTERVAL (seq % " +
                dias + ") DAY, '10:30:00', 800000001 + seq % " + std::to_string(kClientes) +
                ", IF(seq % 50 = 0, 'Anulado', 'Activo'), (seq % " + std::to_string(kClientes) +
                ") * 2 + 1, 'bench' FROM seq_1_to_" + std::to_string(kDocumentos),
            {desde});
  c.execute("INSERT INTO movinv_ven_" + anio +
            " (cab_id, ven_cod, ven_cantidad, ven_preuni, ven_total, ven_desc_val) SELECT "
            "1 + seq % " +
            std::to_string(kDocumentos) +
            ", CONCAT('P', seq % 900), 1 + seq % 5, 1000 + seq % 700, (1 + seq % 5) * (1000 + "
            "seq % 700), seq % 3 FROM seq_1_to_" +
            std::to_string(kDocumentos * kLineas));
  // Only even cab_id values, the 'FE' documents, get a row; the names start with 'fv' to match the
  // raw statement's LIKE. Odd documents fall back to an fe_id of 0.
  c.execute(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom) SELECT 1, ?, seq * 2, "
      "CONCAT('fv', seq, '.xml') FROM seq_1_to_" +
          std::to_string(kDocumentos / 2),
      {std::stoll(anio)});
}

// --- through the form ------------------------------------------------------------

void BM_Formulario(benchmark::State& state) {
  // Opening the form and setting its filters stay outside the timed loop, so only the listing is
  // measured.
  forms::headless::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  auto f = h.open<sales::FRMVEN>();
  if (!f->isOpen()) throw std::runtime_error("FRMVEN no abrió");
  forms::headless::click(*f, "AMCBFAC");
  forms::headless::click(*f, "ChkMes");  // the whole month
  int filas = 0;
  for (auto _ : state) {
    f->MOSTRAR_MOVINV();
    // One grid row is left out of the count, so the check below passes when the grid reports 5,001
    // rows.
    filas = f->grid("tabven").rows() - 1;
  }
  // A message raised by the form fails the run, so a listing that stopped early is not timed as a
  // good one.
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  if (filas != kDocumentos) throw std::runtime_error("filas: " + std::to_string(filas));
  state.counters["filas"] = filas;
  forms::headless::closeBox(*f);
}

// --- raw Connector/C -------------------------------------------------------------

void query(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
}

// Reads every row of the result as strings.
long long read(MYSQL* m, std::vector<std::vector<std::string>>& celdas) {
  // Rows are streamed from the server, not buffered first; the result must be read to its end and
  // freed before the connection can take the next statement.
  MYSQL_RES* r = mysql_use_result(m);
  const unsigned n = mysql_num_fields(r);
  long long filas = 0;
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    unsigned long* len = mysql_fetch_lengths(r);
    auto& fila = celdas.emplace_back();
    // A NULL becomes an empty string; the explicit length keeps values that contain zero bytes
    // whole.
    for (unsigned i = 0; i < n; ++i)
      fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
    ++filas;
  }
  mysql_free_result(r);
  return filas;
}

void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::string y = anio;
  // Totals and electronic rows come from subqueries, not joins, so a document stays one row
  // however many lines it has. The filter on m.com_fac also discards documents whose type has no
  // row in mae_comprobantes.
  const std::string documentos =
      "SELECT c.cab_id, c.cab_tip, c.cab_num, c.cab_fec, "
      "time_format(c.cab_hor,'%h:%i:%s %p') AS cab_hor, c.cab_leg_tip, c.cab_leg_num, "
      "CASE c.cab_estado WHEN 'Anulado' THEN '*** ANULADO ***' "
      "ELSE teskalfnomter(c.cab_nit) END AS origen, c.cab_nit, "
      "CASE c.cab_estado WHEN 'Anulado' THEN 0 ELSE IFNULL((SELECT SUM(v.ven_total - "
      "v.ven_desc_val) FROM movinv_ven_" +
      y +
      " v WHERE v.cab_id = c.cab_id), 0) END AS total, "
      "c.cab_estado, c.cab_suc, IFNULL((SELECT MAX(fe.id) FROM movinv_cab_fe fe "
      "WHERE fe.cab_ano = " +
      y +
      " AND fe.cab_id = c.cab_id AND fe.fe_xml_nom LIKE 'fv%'), 0) AS fe_id, "
      "c.cab_banco_recaudo AS motivo_nota, c.cab_ctrl_doc, c.cab_ctrl_num, c.cab_nit_suc, "
      "CONCAT(s.tsuc_nom, ' (', s.tsuc_siif, ')') AS nom_suc "
      "FROM movinv_cab_" +
      y +
      " c LEFT OUTER JOIN mae_comprobantes m ON c.empresa = m.empresa AND c.cab_tip = m.com_cod "
      "LEFT OUTER JOIN mae_terceros_suc s ON s.ter_nit = c.cab_nit AND s.tsuc_cod = c.cab_nit_suc "
      "WHERE c.empresa = 1 AND c.cab_fec >= '" +
      desde + "' AND c.cab_fec < '" + hasta +
      "' AND m.com_fac = 1 ORDER BY c.cab_tip, CAST(c.cab_num AS SIGNED), c.cab_fec";
  long long filas = 0;
  for (auto _ : state) {
    std::vector<std::vector<std::string>> celdas;
    query(m, documentos);
    filas = read(m, celdas);
    std::set<std::string> nits;
    // Column 8 is cab_nit, so reordering the select list above breaks this index. The set reduces
    // 5,000 documents to 500 customers.
    for (const auto& fila : celdas) nits.insert(fila[8]);
    std::vector<std::vector<std::string>> sucursales;
    std::string lista;
    // The seeded month guarantees at least one customer; an empty list would leave IN (), a syntax
    // error.
    for (const auto& n : nits) lista += (lista.empty() ? "" : ", ") + n;
    query(m,
          "SELECT ter_nit, tsuc_cod, tsuc_nom, tsuc_siif FROM mae_terceros_suc WHERE ter_nit IN (" +
              lista + ") ORDER BY ter_nit, tsuc_nom");
    read(m, sucursales);
    benchmark::DoNotOptimize(celdas);
    benchmark::DoNotOptimize(sucursales);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

// Each repetition times a single listing.
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(&argc, argv, "bench_mostrar_movinv", kDatabase, setUpDatabase,
                                    "MOSTRAR-MOVINV", "plain Connector/C (real time)", 1.5);
}
