// The balances by control document of one customer with 10,000 open
// documents (an invoice and a part payment each) in a year of 1M lines
// (TESKAL_BENCH_LINEAS scales it), read whole:
//   - through sp_saldos_documentos, as the balance finders call it;
//   - against the raw aggregate of the same lines and open captures, sent by
//     the client library (same rows out, same checks: company, state, year
//     end, account, third party, nature, zero balances dropped).
// Goal: within 1.5x.
//
//   ./teskal db start && ./build/ci/bin/saldos_documentos_bench
// It creates and drops the database "teskal_bench_saldos".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_saldos";

long lineas() { return bench::benchLines(); }

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

std::size_t leer(const std::string& sql) { return bench::rawReadFirst(conexion(), sql); }

// Every 50th line is the customer's on 130505: an invoice of 1,000 and, on
// the next such line, a payment of 300 of the same document. The rest go to
// 600 accounts and 5,000 third parties, each with a document row too. Two
// open captures of another user touch 10 of the customer's documents.
void generar() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t, {false, 2025});
  // Loaded in bulk: the monthly totals' triggers play no part in the reading.
  for (const char* g :
       {"movctb_det_2025_totmes_ai", "movctb_det_2025_totmes_au", "movctb_det_2025_totmes_ad",
        "movctb_cab_2025_totmes_ai", "movctb_cab_2025_totmes_au", "movctb_cab_2025_totmes_ad"})
    ejecutar(std::string("DROP TRIGGER IF EXISTS ") + g);
  const long n = lineas();
  const long vouchers = n * 36 / 100;
  ejecutar("SET SESSION max_recursive_iterations = 100000000");
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_suc) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
      "SELECT 1, 2025, RPAD(CONCAT(1 + i % 9, LPAD(i, 5, '0')), 20, '0'), CONCAT('Cuenta ', i), "
      "IF(i % 9 IN (1, 2, 3), 'Cre', 'Deb'), i % 2 FROM n");
  ejecutar(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_suc) "
      "VALUES (1, 2025, RPAD('130505', 20, '0'), 'Clientes', 'Deb', 1)");
  ejecutar(
      "INSERT INTO movctb_cab_2025 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(vouchers) +
      ") SELECT i, 1, ELT(1 + i % 3, 'CE', 'RC', 'FV'), i, "
      "MAKEDATE(2025, 1) + INTERVAL (i * 365 DIV " +
      std::to_string(vouchers + 1) + ") DAY, IF(i % 97 = 0, 'Anulado', 'Activo') FROM n");
  ejecutar(
      "INSERT INTO movctb_det_2025 (lmov_id, mov_id, lmov_cta, lmov_ter, lmov_suc, "
      "lmov_concepto, lmov_debito, lmov_credito) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(n) + ") SELECT i, 1 + (i - 1) % " + std::to_string(vouchers) +
      ", IF(i % 50 = 0, '130505', CONCAT(1 + (i * 7) % 600 % 9, LPAD((i * 7) % 600, 5, '0'))), "
      "IF(i % 50 = 0, 900100, 800000001 + (i * 13) % 5000), IF(i % 50 = 0, '01', ''), "
      "'Movimiento', IF(i % 100 = 50 OR (i % 50 <> 0 AND i % 2 = 1), 1000, 0), "
      "IF(i % 100 = 0, 300, IF(i % 50 <> 0 AND i % 2 = 0, 1000, 0)) FROM n");
  ejecutar(
      "INSERT INTO movctb_doc_2025 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_fecemi, "
      "ldoc_vence) SELECT d.mov_id, d.lmov_id, 'FV', IF(d.lmov_ter = 900100, "
      "(d.lmov_id + 50) DIV 100, d.lmov_id DIV 7), c.mov_fec, c.mov_fec + INTERVAL 30 DAY "
      "FROM movctb_det_2025 d JOIN movctb_cab_2025 c ON c.id = d.mov_id");
  ejecutar(
      "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa, tmp_comp, tmp_fecha, tmp_usuario) "
      "VALUES (1, 1, 'RC', '2025-06-30', 'otro'), (2, 1, 'RC', '2025-07-01', 'otro')");
  ejecutar(
      "INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_nit, tmp_suc, tmp_credito, tmp_doc_tipdoc, "
      "tmp_doc_num, tmp_doc_fec) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
      "SELECT 1 + i % 2, '130505', 900100, '01', 100, 'FV', i * 10, '2025-07-30' FROM n");
  ejecutar("ANALYZE TABLE movctb_det_2025, movctb_cab_2025, movctb_doc_2025, tmp_detalle");
}

std::size_t documentos = 0;

void BM_SaldosDocumentos(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s) filas = leer("CALL sp_saldos_documentos(1, '130505', 900100, '2025-12-31', '')");
  s.counters["filas"] = static_cast<double>(filas);
  documentos = filas;
}

// One aggregate of the saved and unsaved lines by document.
void BM_SaldosDocumentosRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas = leer(
        "SELECT u.cta, u.nat, DATE_FORMAT(MAX(u.emision), '%Y/%m/%d'), u.ter, MIN(u.suc), "
        "'' AS cen, '' AS proy, '' AS unidad, u.tipdoc, u.num, "
        "DATE_FORMAT(MAX(u.vence), '%Y/%m/%d'), SUM(u.saldo) AS saldo, "
        "DATEDIFF('2025-12-31', MAX(u.vence)) "
        "FROM (SELECT d.lmov_cta AS cta, p.puc_nat AS nat, d.lmov_ter AS ter, "
        "  IF(p.puc_suc = 1, d.lmov_suc, '') AS suc, IFNULL(o.ldoc_tipdoc, '') AS tipdoc, "
        "  IFNULL(o.ldoc_num, '') AS num, IFNULL(o.ldoc_fecemi, c.mov_fec) AS emision, "
        "  IFNULL(o.ldoc_vence, c.mov_fec) AS vence, "
        "  IF(p.puc_nat = 'Deb', d.lmov_debito - d.lmov_credito, "
        "     d.lmov_credito - d.lmov_debito) AS saldo "
        "  FROM movctb_det_2025 d JOIN movctb_cab_2025 c ON c.id = d.mov_id "
        "  JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = 2025 "
        "   AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
        "  LEFT JOIN movctb_doc_2025 o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id "
        "  WHERE d.lmov_cta = '130505' AND d.lmov_ter = 900100 AND c.empresa = 1 "
        "   AND c.mov_fec <= '2025-12-31' AND c.mov_estado = 'Activo' "
        "  UNION ALL "
        "  SELECT t.tmp_cta, p.puc_nat, t.tmp_nit, IF(p.puc_suc = 1, t.tmp_suc, ''), "
        "  t.tmp_doc_tipdoc, t.tmp_doc_num, h.tmp_fecha, t.tmp_doc_fec, "
        "  IF(p.puc_nat = 'Deb', t.tmp_debito - t.tmp_credito, t.tmp_credito - t.tmp_debito) "
        "  FROM tmp_detalle t JOIN tmp_cabeza h ON h.tmp_id = t.tmp_id "
        "  LEFT JOIN mae_puc p ON p.empresa = h.tmp_empresa AND p.puc_ano = YEAR(h.tmp_fecha) "
        "   AND p.puc_cod = RPAD(t.tmp_cta, 20, '0') "
        "  WHERE t.tmp_cta = '130505' AND t.tmp_nit = 900100 AND h.tmp_empresa = 1 "
        "   AND h.tmp_fecha <= '2025-12-31') u "
        "GROUP BY u.cta, u.nat, u.ter, u.tipdoc, u.num HAVING saldo <> 0 "
        "ORDER BY u.tipdoc, u.num");
  s.counters["filas"] = static_cast<double>(filas);
  if (documentos && filas != documentos)
    s.SkipWithError("the raw aggregate returned another number of documents");
}

BENCHMARK(BM_SaldosDocumentos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaldosDocumentosRaw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("saldos_documentos_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  if (const double r = reporter.ratio("BM_SaldosDocumentos", "BM_SaldosDocumentosRaw"))
    bench::informarObjetivo(
        "saldos_documentos_bench", "los saldos por documento de un cliente (sp_saldos_documentos)",
        r, t.at("BM_SaldosDocumentos").first, t.at("BM_SaldosDocumentosRaw").first,
        "the raw aggregate of the same lines and open captures (real time)", 1.5);
  benchmark::Shutdown();
  bench::borrarBase(bench::target(kDatabase));
  mysql_close(conexion());
  return reporter.failed ? 1 : 0;
}
