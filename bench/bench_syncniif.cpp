// The NIIF synchronisation of a month against a raw INSERT ... SELECT of the
// same rows: a PCGA company's month of 10,000 vouchers of two lines each (one
// account carried to a NIIF code of its own, the other with a document row),
// copied into its NIIF company by sp_kernel_copiar_niif, beside a plain client
// that, in one transaction, takes out the copies of the month and inserts the
// same headers, mapped lines and document, base and bank rows (each detail
// row on its line's copy, lines paired by their order). Both sides replace the copies of the side
// before, and both pay the monthly totals' triggers. Prints the ratio of the medians (target 2x).
//
// Run it against a private server (see data_bench.cpp), in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_syncniif
// It creates and drops the database "teskal_syncniif_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

// 10,000 vouchers at a million lines (--grande), a tenth by default.
const int kComprobantes = static_cast<int>(teskal::bench::benchLines() / 100);
constexpr const char* kDatabase = "teskal_syncniif_bench";
constexpr const char* kAnio = "2026";

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  schema::Options o;
  o.year = 2026;
  bench::migrar(t, o);
  data::Connection c(bench::connectionText(kDatabase));
  const std::string y = kAnio;
  c.execute(
      "INSERT INTO empresas (cod, rsocial, tipo_ctb, emp_pcga) VALUES "
      "(1, 'PCGA', 'PCGA', 0), (2, 'NIIF', 'NIIF', 1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb) VALUES "
      "(1, 'NC', 'Nota contable', 1), (2, 'NC', 'Nota contable', 1)");
  c.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ctbnalniif) "
      "VALUES (1, " +
      y +
      ", RPAD('110505', 20, '0'), '1122', 'Caja', ''), "
      "(1, " +
      y +
      ", RPAD('413505', 20, '0'), '1122', 'Ventas', '413510'), "
      "(2, " +
      y +
      ", RPAD('110505', 20, '0'), '1122', 'Caja', ''), "
      "(2, " +
      y + ", RPAD('413510', 20, '0'), '1122', 'Ventas NIIF', '')");
  c.execute("INSERT INTO movctb_cab_" + y +
            " (empresa, mov_origen, mov_tipo, mov_num, mov_fec) SELECT 1, 'conta', 'NC', seq, '" +
            y + "-03-01' + INTERVAL seq % 31 DAY FROM seq_1_to_" + std::to_string(kComprobantes));
  c.execute("INSERT INTO movctb_det_" + y +
            " (mov_id, lmov_cta, lmov_debito, lmov_orden) SELECT id, '110505', 1000 + id % 500, "
            "1 FROM movctb_cab_" +
            y);
  c.execute("INSERT INTO movctb_det_" + y +
            " (mov_id, lmov_cta, lmov_credito, lmov_orden) SELECT id, '413505', 1000 + id % 500, "
            "2 FROM movctb_cab_" +
            y + " WHERE empresa = 1");
  c.execute("INSERT INTO movctb_doc_" + y +
            " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) SELECT mov_id, lmov_id, 'FV', mov_id FROM "
            "movctb_det_" +
            y + " WHERE lmov_orden = 2");
  c.execute("ANALYZE TABLE movctb_cab_" + y + ", movctb_det_" + y + ", movctb_doc_" + y);
}

void BM_Procedimiento(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  // One transaction, as the form runs it.
  for (auto _ : state) {
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m, std::string("CALL sp_kernel_copiar_niif(1, 2, '") + kAnio + "-03-01', '" +
                             kAnio + "-03-31')");
    bench::rawExecute(m, "COMMIT");
  }
  mysql_close(m);
}

// The same rows with plain statements: the copies out, headers and lines in.
void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  mysql_set_server_option(m, MYSQL_OPTION_MULTI_STATEMENTS_ON);
  const std::string y = kAnio;
  const std::string cab = "movctb_cab_" + y;
  const std::string det = "movctb_det_" + y;
  const std::string mes = " BETWEEN '" + y + "-03-01' AND '" + y + "-03-31'";
  std::string borrar, copiar;
  for (const auto& [t, columnas] :
       {std::pair{"doc", "ldoc_tipdoc, ldoc_num, ldoc_vence, ldoc_fecemi"},
        {"bas", "lbas_base, lbas_por"},
        {"bco", "lbco_tipo, lbco_num, lbco_fec, lbco_beneficiario"}}) {
    std::string x = columnas;
    for (std::size_t p = 0; (p = x.find(", ", p)) != std::string::npos; p += 4)
      x.replace(p, 2, ", x.");
    borrar += "DELETE x FROM " + cab + " n JOIN movctb_" + t + "_" + y +
              " x ON x.mov_id = n.id WHERE n.empresa = 2 AND n.mov_sync = 1 AND n.mov_fec" + mes +
              "; ";
    copiar += std::string("INSERT INTO movctb_") + t + "_" + y + " (mov_id, lmov_id, " + columnas +
              ") SELECT c.mov_id, c.lmov_id, x." + x +
              " FROM (SELECT d.lmov_id, d.mov_id, n.mov_sync_id, ROW_NUMBER() OVER (PARTITION "
              "BY d.mov_id ORDER BY d.lmov_id) r FROM " +
              cab + " n JOIN " + det +
              " d ON d.mov_id = n.id WHERE n.empresa = 2 AND n.mov_sync = 1 AND n.mov_fec" + mes +
              ") c JOIN (SELECT d.lmov_id, d.mov_id, ROW_NUMBER() OVER (PARTITION BY d.mov_id "
              "ORDER BY d.lmov_id) r FROM " +
              cab + " n JOIN " + det +
              " d ON d.mov_id = n.mov_sync_id WHERE n.empresa = 2 AND n.mov_sync = 1 AND "
              "n.mov_fec" +
              mes + ") s ON s.mov_id = c.mov_sync_id AND s.r = c.r JOIN movctb_" + t + "_" + y +
              " x ON x.mov_id = s.mov_id AND x.lmov_id = s.lmov_id; ";
  }
  const std::string sql =
      "START TRANSACTION; " + borrar + "DELETE d FROM " + cab + " n JOIN " + det +
      " d ON d.mov_id = n.id WHERE n.empresa = 2 "
      "AND n.mov_sync = 1 AND n.mov_fec BETWEEN '" +
      y + "-03-01' AND '" + y +
      "-03-31'; "
      "DELETE n FROM " +
      cab + " n WHERE n.empresa = 2 AND n.mov_sync = 1 AND n.mov_fec BETWEEN '" + y +
      "-03-01' AND '" + y +
      "-03-31'; "
      "INSERT INTO " +
      cab +
      " (empresa, mov_sync, mov_sync_id, mov_origen, mov_tipo, mov_num, "
      "mov_fec, mov_estado, crea_usuario) SELECT 2, 1, c.id, c.mov_origen, c.mov_tipo, c.mov_num, "
      "c.mov_fec, c.mov_estado, c.crea_usuario FROM " +
      cab +
      " c JOIN mae_comprobantes t ON "
      "t.empresa = c.empresa AND t.com_cod = c.mov_tipo AND t.com_sync_niif = 1 WHERE c.empresa "
      "= 1 AND c.mov_fec BETWEEN '" +
      y + "-03-01' AND '" + y +
      "-03-31' AND c.mov_estado = "
      "'Activo' AND c.mov_sync = 0 ORDER BY c.id; "
      "INSERT INTO " +
      det +
      " (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito, "
      "lmov_orden) SELECT n.id, IF(TRIM(IFNULL(p.puc_ctbnalniif, '')) = '', d.lmov_cta, "
      "TRIM(p.puc_ctbnalniif)), d.lmov_ter, d.lmov_debito, d.lmov_credito, d.lmov_orden FROM " +
      cab + " n JOIN " + det +
      " d ON d.mov_id = n.mov_sync_id LEFT JOIN mae_puc p ON p.empresa "
      "= 1 AND p.puc_ano = " +
      y +
      " AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') WHERE n.empresa = "
      "2 AND n.mov_sync = 1 AND n.mov_fec BETWEEN '" +
      y + "-03-01' AND '" + y +
      "-03-31' ORDER "
      "BY n.id, d.lmov_id; " +
      copiar + "COMMIT";
  for (auto _ : state) bench::rawExecute(m, sql);
  mysql_close(m);
}

}  // namespace

int main(int argc, char** argv) {
  for (auto* bm : {benchmark::RegisterBenchmark("Procedimiento", BM_Procedimiento),
                   benchmark::RegisterBenchmark("Raw", BM_Raw)})
    bm->Unit(benchmark::kMillisecond)->Iterations(1);
  static const std::string que =
      "la sincronización NIIF de un mes de " + std::to_string(kComprobantes) + " comprobantes";
  return bench::medirContraBase(
      &argc, argv, "bench_syncniif", kDatabase, setUpDatabase, "Procedimiento", "Raw", que.c_str(),
      "a plain client's deletes and INSERT ... SELECT of the same rows in one transaction "
      "(real time)",
      2, {"--benchmark_enable_random_interleaving=true"});
}
