// The electronic support documents of 500 accounts-payable vouchers
// (TESKAL_BENCH_DOCUMENTOS) against the same records written by batched
// statements: each voucher's document built by sp_fe_genxmlds as the
// treasury browser asks for it ('N', one call a voucher, in one transaction
// rolled back after each run so every run numbers and builds anew), against
// the records those builds leave (read once at start-up from a run rolled
// back) written with the raw client calls: the records in multi-row inserts
// and each voucher given its record in one statement, rolled back the same
// way. Prints the ratio (target: within 1.5x).
//
// Run it against a private server, in a Release build:
//   ./teskal db start && ./build/ci/bin/bench_documento_soporte
// It creates and drops the database "teskal_bench_soporte".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/comprobante_plano.h"
#include "bench/formulario_contra_raw.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_soporte";
constexpr const char* kPin = "24680";

int documentos() {
  const char* n = std::getenv("TESKAL_BENCH_DOCUMENTOS");
  return n && *n ? std::atoi(n) : 500;
}

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(bench::connectionText(kDatabase));
  const std::string n = std::to_string(documentos());
  c.execute(
      "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, departamento, "
      "municipio, email, resp_iva) VALUES (1, 900123456, 7, '31', 'EMPRESA DE PRUEBA S.A.S.', "
      "'CALLE 1', '6011234', '11', '001', 'compras@prueba.co', 1)");
  c.execute("INSERT INTO fe_config (empresa, fe_sw_id, fe_sw_amb) VALUES (1, 'sw-soporte', '2')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fe_dsop, com_fac_res, "
      "com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin) VALUES (1, 'DS', "
      "'DOCUMENTO SOPORTE', 1, '18764000001', 'DSE', 20260101, 20271231, 1, 99999999)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_DEPTO, "
      "TER_MUNI, TER_ZP) SELECT 1000000000 + seq, 3, '31', CONCAT('PROVEEDOR ', seq), "
      "'CRA 9 # 8-7', '05', '001', '050001' FROM seq_1_to_" +
      n);
  c.execute(
      "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id) "
      "SELECT 1, 'cpr', 'DS', seq, '2026-03-18', 1000000000 + seq FROM seq_1_to_" +
      n);
  c.execute(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_concepto, lmov_debito, lmov_credito) "
      "SELECT c.id, l.cta, l.concepto, l.debito, l.credito FROM movctb_cab_2026 c JOIN (SELECT "
      "'513525' cta, 'REPARACION' concepto, 100000 debito, 0 credito UNION ALL SELECT '240810', "
      "'', 19000, 0 UNION ALL SELECT '233505', '', 0, 119000) l WHERE c.mov_tipo = 'DS'");
}

std::vector<long long> comprobantes() {
  data::Connection c(bench::connectionText(kDatabase));
  std::vector<long long> ids;
  for (data::Recordset rs(c, "SELECT id FROM movctb_cab_2026 WHERE mov_tipo = 'DS' ORDER BY id");
       !rs.eof(); rs.moveNext())
    ids.push_back(rs[0].int64());
  return ids;
}

// --- as the treasury browser has them built -----------------------------------------

void BM_Formulario(benchmark::State& state) {
  data::Connection c(bench::connectionText(kDatabase));
  const std::vector<long long> ids = comprobantes();
  long long registros = 0;
  for (auto _ : state) {
    data::Transaction tx(c);
    for (long long id : ids)
      data::Recordset(c, "CALL sp_fe_genxmlds(1, 2026, ?, '05', 'N', 0, ?)", {id, kPin});
    data::Recordset rs(c, "SELECT COUNT(*) FROM movinv_cab_fe WHERE fe_xml_ok = 1");
    registros = rs[0].int64();
    rs.close();
    tx.rollback();
  }
  if (registros != documentos())
    throw std::runtime_error("registros: " + std::to_string(registros));
  state.counters["documentos"] = static_cast<double>(registros);
}

// --- raw Connector/C: the same records written ------------------------------------

constexpr const char* kColumnas =
    "empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit, crea_fecha, fe_xml, fe_xml_ok, "
    "fe_cufe, fe_qr_txt, img_nom, pdf_nom, fe_xml_nom, fe_dian_trackid, fe_final";

// The records as the builds leave them, as the VALUES rows of an insert.
std::vector<std::string> registros() {
  MYSQL* m = bench::rawConnect(kDatabase);
  bench::rawExecute(m, "START TRANSACTION");
  for (long long id : comprobantes())
    bench::rawExecute(m, "CALL sp_fe_genxmlds(1, 2026, " + std::to_string(id) +
                             ", '05', 'N', 0, '" + kPin + "')");
  const auto filas = bench::filas(m, std::string("SELECT ") + kColumnas +
                                         " FROM movinv_cab_fe WHERE fe_xml_ok = 1 ORDER BY id");
  bench::rawExecute(m, "ROLLBACK");
  std::vector<std::string> valores = bench::comoValores(m, filas);
  mysql_close(m);
  return valores;
}

void BM_Raw(benchmark::State& state) {
  static const std::vector<std::string> valores = registros();
  MYSQL* m = bench::rawConnect(kDatabase);
  std::size_t escritos = 0;
  for (auto _ : state) {
    bench::rawExecute(m, "START TRANSACTION");
    escritos = bench::insertarPorLotes(m, "movinv_cab_fe", kColumnas, valores);
    bench::rawExecute(m,
                      "UPDATE movctb_cab_2026 c JOIN movinv_cab_fe f ON f.cab_ano = 2026 AND "
                      "f.cab_id = c.id AND f.fe_origen = 'tes' SET c.mov_fe_id = f.id");
    bench::rawExecute(m, "ROLLBACK");
  }
  mysql_close(m);
  if (escritos != valores.size() || escritos != static_cast<std::size_t>(documentos()))
    throw std::runtime_error("registros escritos: " + std::to_string(escritos));
  state.counters["documentos"] = static_cast<double>(escritos);
}

BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(&argc, argv, "bench_documento_soporte", kDatabase,
                                    setUpDatabase, "sp_fe_genxmlds (the browser's 'N')",
                                    "the same records written by batched statements (real time)",
                                    1.5);
}
