// The accounting year-end closing of FRMCIERRECTB on a year of a million
// ledger lines (TESKAL_BENCH_LINEAS), driven headless as a person runs it
// (the year typed, Yes, the click), against a plain client doing the same
// work in one transaction: the earlier run's two vouchers deleted with their
// rows, the closing voucher's header and its lines (the result accounts'
// balances by account and third party summed by one grouped INSERT ...
// SELECT, the result line), the opening voucher's header and the final
// balances of classes 1 to 3, and each voucher's balance read back. Both sides
// replace the other's vouchers and both pay the totals' triggers. Prints the
// ratio of the medians (target 1.5x).
//
// Run it against a private server (see data_bench.cpp), in a Release build:
//   TESKAL_PRESET=dev TESKAL_BENCH_LINEAS=<n> ./teskal bench cierre_contable_bench
// It creates and drops the database "teskal_cierre_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <stdexcept>
#include <string>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/session/session_records.h"
#include "erp/cierres/frmcierrectb.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_cierre_bench";
constexpr const char* kNit = "900123456";

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("CALL sp_crear_tablas_anio(2027)");
  c.execute(std::string("INSERT INTO empresas (cod, nit, rsocial) VALUES (1, ") + kNit +
            ", 'BENCH')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov, "
      "com_controla, com_prox) VALUES (1, 'CI', 'CIERRE', 1, 'C', 1, 1), "
      "(1, 'AP', 'APERTURA', 1, 'S', 1, 1), (1, 'CC', 'CONTABLE', 1, 'M', 1, 1)");
  c.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ter, "
      "puc_tipo_utilidad, puc_tipo_perdida) VALUES "
      "(1, 2026, RPAD('110505', 20, '0'), '1122', 'CAJA', 0, 0, 0), "
      "(1, 2026, RPAD('130505', 20, '0'), '1122', 'CLIENTES', 1, 0, 0), "
      "(1, 2026, RPAD('360505', 20, '0'), '1122', 'UTILIDAD', 0, 1, 0), "
      "(1, 2026, RPAD('361005', 20, '0'), '1122', 'PERDIDA', 0, 0, 1), "
      "(1, 2026, RPAD('413505', 20, '0'), '1122', 'VENTAS', 1, 0, 0), "
      "(1, 2026, RPAD('510506', 20, '0'), '1122', 'SUELDOS', 0, 0, 0)");
  // The opening balances post to the next year's chart, copied as the chart's
  // copy does.
  c.execute("CALL sp_copia_maestros('cpc', 1, 1, 2026, 2027)");
  // Vouchers of two lines: two sales on account of one of 2,000 customers at
  // one of five branches for each expense paid from the cash.
  const long vales = bench::benchLines() / 2;
  c.execute(
      "INSERT INTO movctb_cab_2026 (empresa, mov_tipo, mov_num, mov_fec) "
      "SELECT 1, 'CC', seq, '2026-01-01' + INTERVAL seq % 365 DAY FROM seq_1_to_" +
      std::to_string(vales));
  c.execute(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_debito, "
      "lmov_orden) SELECT id, IF(id % 3 = 0, '510506', '130505'), IF(id % 3 = 0, 0, 1 + id % "
      "2000), CONCAT('S', id % 5), CONCAT('C', id % 3), 1000 + id % 700, 1 FROM movctb_cab_2026");
  c.execute(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, "
      "lmov_credito, lmov_orden) SELECT id, IF(id % 3 = 0, '110505', '413505'), IF(id % 3 = 0, "
      "0, 1 + id % 2000), CONCAT('S', id % 5), '', 1000 + id % 700, 2 FROM movctb_cab_2026 "
      "WHERE mov_tipo = 'CC'");
  c.execute("ANALYZE TABLE movctb_cab_2026, movctb_det_2026");
}

void BM_Formulario(benchmark::State& state) {
  forms::headless::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  for (auto _ : state) {
    auto f = h.open<erp::FRMCIERRECTB>();
    forms::headless::type(*f, "TXT-ANO", "2026");
    h.messages.clear();
    h.answers.push_back(forms::mb::kYes);
    forms::headless::click(*f, "CMD-ACEPTAR");
    if (h.messages.back().text != "El proceso de cierre contable se ha ejecutado con éxito")
      throw std::runtime_error(h.messages.back().text);
  }
}

// The same vouchers by plain statements in one transaction.
void BM_Raw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  mysql_set_server_option(m, MYSQL_OPTION_MULTI_STATEMENTS_ON);
  std::string borrar;
  for (const auto& [ano, origen] : {std::pair{"2026", "cierr"}, std::pair{"2027", "saldo"}}) {
    for (const char* t : {"doc", "bas", "bco", "det"})
      borrar += std::string("DELETE x FROM movctb_") + t + "_" + ano + " x JOIN movctb_cab_" + ano +
                " c ON c.id = x.mov_id WHERE c.empresa = 1 AND c.mov_origen = '" + origen + "'; ";
    borrar += std::string("DELETE FROM movctb_cab_") + ano +
              " WHERE empresa = 1 AND mov_origen = '" + origen + "'; ";
  }
  const std::string sql =
      "START TRANSACTION; " + borrar +
      "SELECT com_prox INTO @n FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CI' FOR "
      "UPDATE; "
      "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id, "
      "crea_usuario) VALUES (1, 'cierr', 'CI', @n, '2026-12-31', " +
      kNit +
      ", 'bench'); SET @c = LAST_INSERT_ID(); "
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito, "
      "lmov_orden) SELECT @c, cuenta, tercero, IF(saldo < 0, -saldo, 0), IF(saldo > 0, saldo, 0), "
      "ROW_NUMBER() OVER (ORDER BY cuenta, tercero) FROM (SELECT d.lmov_cta AS cuenta, "
      "IF(IFNULL(p.puc_ter, 0) = 1, d.lmov_ter, " +
      kNit +
      ") AS tercero, SUM(d.lmov_debito - d.lmov_credito) AS saldo FROM movctb_cab_2026 c JOIN "
      "movctb_det_2026 d ON d.mov_id = c.id LEFT JOIN mae_puc p ON p.empresa = 1 AND p.puc_ano = "
      "2026 AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') WHERE c.empresa = 1 AND c.mov_estado = "
      "'Activo' AND c.mov_origen <> 'cierr' AND LEFT(d.lmov_cta, 1) BETWEEN '4' AND '7' GROUP BY "
      "1, 2 HAVING saldo <> 0) s; "
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito, "
      "lmov_orden) SELECT @c, IF(SUM(lmov_debito - lmov_credito) > 0, '360505', '361005'), " +
      kNit +
      ", GREATEST(SUM(lmov_credito - lmov_debito), 0), GREATEST(SUM(lmov_debito - lmov_credito), "
      "0), COUNT(*) + 1 FROM movctb_det_2026 WHERE mov_id = @c; "
      "UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 AND com_cod = 'CI'; "
      "SELECT com_prox INTO @n FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'AP' FOR "
      "UPDATE; "
      "INSERT INTO movctb_cab_2027 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id, "
      "crea_usuario) VALUES (1, 'saldo', 'AP', @n, '2027-01-01', " +
      kNit +
      ", 'bench'); SET @s = LAST_INSERT_ID(); "
      "INSERT INTO movctb_det_2027 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_debito, "
      "lmov_credito, lmov_orden) SELECT @s, cuenta, tercero, sucursal, centro, GREATEST(saldo, "
      "0), GREATEST(-saldo, 0), ROW_NUMBER() OVER (ORDER BY cuenta, tercero, sucursal, centro) "
      "FROM (SELECT d.lmov_cta AS cuenta, d.lmov_ter AS tercero, d.lmov_suc AS sucursal, "
      "d.lmov_cen AS centro, SUM(d.lmov_debito - d.lmov_credito) AS saldo FROM movctb_cab_2026 c "
      "JOIN movctb_det_2026 d ON d.mov_id = c.id WHERE c.empresa = 1 AND c.mov_estado = "
      "'Activo' AND LEFT(d.lmov_cta, 1) BETWEEN '1' AND '3' GROUP BY 1, 2, 3, 4) s WHERE saldo "
      "<> 0; "
      "UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 AND com_cod = 'AP'; "
      "SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM movctb_det_2026 WHERE mov_id = @c; "
      "SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM movctb_det_2027 WHERE mov_id = @s; "
      "COMMIT";
  for (auto _ : state) bench::rawExecute(m, sql);
  mysql_close(m);
}

}  // namespace

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  return bench::formularioContraRaw(
      &argc, argv, "cierre_contable_bench", kDatabase, setUpDatabase, "cierre contable de un año",
      "the same vouchers summed and inserted by plain statements in one transaction (real time)",
      1.5);
}
