// Saving a cash receipt of 200 work lines: 100 detail lines with their
// control document and 100 payments with their bank data, read back from the
// work rows, balanced, numbered from the type's counter, posted through the
// voucher writer (period checked, balance re-read) and the work rows removed;
// beside the same voucher rows inserted with hand-batched client statements
// (one multi-row INSERT per table) in one transaction. The work rows are laid
// down again before each run, outside the timing. Prints the ratio at the
// end (target: 2x or better).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_rdc_grabar
// or, with the run command's server: ./teskal db start && ./build/ci/bin/bench_rdc_grabar
// It creates and drops the database "teskal_bench_rdc".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"
#include "treasury/grabar_recibo.h"

namespace {

using namespace teskal;

constexpr int kPares = 100;  // detail lines, and as many payments
constexpr const char* kDatabase = "teskal_bench_rdc";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  bench::cuentasDeMovimiento(c, 1, 2026, {"110505", "130505"});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rdc, com_controla, com_prox) "
      "VALUES (1, 'RC', 'RECIBO', 1, 1, 1)");
}

std::int64_t capturar(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
      "VALUES (1, 'rdc', 'bench', 'RC', '2026-03-15')");
  const auto id = static_cast<std::int64_t>(c.lastIdentity());
  std::vector<data::Value> v;
  for (int i = 0; i < 2 * kPares; ++i) {
    const bool pago = i % 2 == 1;
    for (data::Value x :
         {data::Value(id), data::Value(pago ? "pag" : "det"),
          data::Value(pago ? "110505" : "130505"), data::Value(pago ? 10 : 800000000 + i),
          data::Value("Línea " + std::to_string(i)), data::Value(pago ? "1000.00" : "0"),
          data::Value(pago ? "0" : "1000.00"), data::Value(pago ? 0 : 1), data::Value("FV"),
          data::Value("F-" + std::to_string(i)), data::Value("2026-03-15"),
          data::Value(pago ? 1 : 0), data::Value(pago ? "Efect" : ""),
          data::Value(pago ? std::to_string(i) : ""), data::Value("2026-03-15")})
      v.push_back(std::move(x));
  }
  c.insertRows("tmp_detalle",
               {"tmp_id", "tmp_tip_reg", "tmp_cta", "tmp_nit", "tmp_comenta", "tmp_debito",
                "tmp_credito", "tmp_si_ldoc", "tmp_doc_tipdoc", "tmp_doc_num", "tmp_doc_fec",
                "tmp_si_lbco", "tmp_bco_tipo", "tmp_bco_num", "tmp_bco_fec"},
               v);
  return id;
}

void BM_SentenciasAgrupadas(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    bench::rawQuery(m, "START TRANSACTION");
    bench::rawQuery(
        m,
        "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
        "mov_ter_id, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (1, 'rdc', "
        "'RC', 'PLANO', '2026/03/15', 800000000, NOW(), 'bench', NOW(), 'bench')");
    const std::string id = std::to_string(mysql_insert_id(m));
    std::string det =
        "INSERT INTO movctb_det_2026 (mov_id, lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, "
        "lmov_concepto, lmov_debito, lmov_credito, lmov_orden, lmov_fpago, crea_fecha, "
        "crea_usuario, modif_fecha, modif_usuario) VALUES ";
    for (int i = 0; i < 2 * kPares; ++i) {
      const bool pago = i % 2 == 1;
      det += std::string(i ? "," : "") + "(" + id + ", '" + (pago ? "pag" : "det") + "', '" +
             (pago ? "110505" : "130505") + "', " + std::to_string(800000000 + i) +
             ", '01', 'Línea " + std::to_string(i) + "', " + (pago ? "1000.00, 0" : "0, 1000.00") +
             ", " + std::to_string(i + 1) + ", " + (pago ? "10" : "0") +
             ", NOW(), 'bench', NOW(), 'bench')";
    }
    bench::rawQuery(m, det);
    const auto primera = mysql_insert_id(m);  // consecutive ids of one multi-row insert
    std::string doc =
        "INSERT INTO movctb_doc_2026 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
        "ldoc_fecemi) VALUES ";
    std::string bco =
        "INSERT INTO movctb_bco_2026 (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, "
        "lbco_beneficiario) VALUES ";
    for (int i = 0; i < 2 * kPares; ++i) {
      const std::string linea = std::to_string(primera + i);
      if (i % 2 == 0)
        doc += std::string(i ? "," : "") + "(" + id + ", " + linea + ", 'FV', 'F-" +
               std::to_string(i) + "', '2026/03/15', '2026/03/15')";
      else
        bco += std::string(i > 1 ? "," : "") + "(" + id + ", " + linea + ", 'Efect', '" +
               std::to_string(i) + "', '2026/03/15', '')";
    }
    bench::rawQuery(m, doc);
    bench::rawQuery(m, bco);
    bench::rawQuery(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * 2 * kPares);
}

void BM_GrabarRecibo(benchmark::State& state) {
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    treasury::ReciboCaptura r;
    r.tmpId = capturar(c);
    r.empresa = 1;
    r.usuario = "bench";
    r.tipo = "RC";
    r.numerar = true;
    r.fecha = 20260315;
    r.pagador = 800000000;
    r.sucursal = "01";
    state.ResumeTiming();
    common::ComprobanteGrabado g;
    try {
      data::runUnitOfWork(c, [&](data::Transaction& tx) { g = treasury::grabarRecibo(tx, r); });
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    benchmark::DoNotOptimize(g.id);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kPares);
}

BENCHMARK(BM_SentenciasAgrupadas)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_GrabarRecibo)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_rdc_grabar", kDatabase, setUpDatabase,
                                "BM_GrabarRecibo", "BM_SentenciasAgrupadas", "BM_GrabarRecibo",
                                "hand-batched statements (medians, real time)", 2);
}
