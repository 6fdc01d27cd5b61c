// Saving an account payable of 200 work lines (a third expenses with their
// control document, a third withholdings with their base, a third expenses
// on a bank account with its bank data) as the payables form does: read back
// from the work rows, numbered from the type's counter, posted through the
// voucher writer with the liability line (its document the voucher itself,
// due on its date; period checked, balance re-read), the work rows removed;
// beside the same voucher rows inserted with hand-batched client statements
// (one multi-row INSERT per table) in one transaction. The work rows are
// laid down again before each run, outside the timing. Prints the ratio at
// the end (target: 2x or better).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_cxp_grabar
// or, with the run command's server: ./teskal db start && ./build/ci/bin/bench_cxp_grabar
// It creates and drops the database "teskal_bench_cxp".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "platform/data/connection.h"
#include "platform/data/unit_of_work.h"
#include "treasury/grabar_recibo.h"

namespace {

using namespace teskal;

constexpr int kLineas = 200;
constexpr const char* kDatabase = "teskal_bench_cxp";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_cxp, com_controla, com_prox) "
      "VALUES (1, 'CP', 'CUENTA POR PAGAR', 1, 1, 1)");
  bench::cuentasDeMovimiento(c, 1, 2026, {"513505", "236525", "111005", "220505"});
}

// Line i: an expense with its invoice, a withholding with its base, or an
// expense on a bank account with its bank data.
int clase(int i) { return i % 3; }
const char* cuentaDe(int i) {
  return clase(i) == 0 ? "513505" : clase(i) == 1 ? "236525" : "111005";
}

std::int64_t capturar(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
      "VALUES (1, 'cxp', 'bench', 'CP', '2026-03-15')");
  const auto id = static_cast<std::int64_t>(c.lastIdentity());
  std::vector<data::Value> v;
  for (int i = 0; i < kLineas; ++i) {
    const int k = clase(i);
    for (data::Value x :
         {data::Value(id), data::Value("det"), data::Value(cuentaDe(i)), data::Value(800000000 + i),
          data::Value("Línea " + std::to_string(i)), data::Value(k == 1 ? "0" : "1000.00"),
          data::Value(k == 1 ? "-40.00" : "0"), data::Value(k == 0 ? 1 : 0), data::Value("FC"),
          data::Value("F-" + std::to_string(i)), data::Value("2026-04-15"),
          data::Value(k == 1 ? 1 : 0), data::Value("1000.00"), data::Value("4.000"),
          data::Value(k == 2 ? 1 : 0), data::Value(k == 2 ? "CP" : ""),
          data::Value(k == 2 ? std::to_string(i) : ""), data::Value("2026-03-15")})
      v.push_back(std::move(x));
  }
  c.insertRows(
      "tmp_detalle",
      {"tmp_id", "tmp_tip_reg", "tmp_cta", "tmp_nit", "tmp_comenta", "tmp_debito", "tmp_credito",
       "tmp_si_ldoc", "tmp_doc_tipdoc", "tmp_doc_num", "tmp_doc_fec", "tmp_si_lbas", "tmp_bas_base",
       "tmp_bas_por", "tmp_si_lbco", "tmp_bco_tipo", "tmp_bco_num", "tmp_bco_fec"},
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
        "mov_ter_id, mov_concepto, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES "
        "(1, 'cxp', 'CP', 'PLANO', '2026/03/15', 800000000, 'Causación CxP - Tesorería', NOW(), "
        "'bench', NOW(), 'bench')");
    const std::string id = std::to_string(mysql_insert_id(m));
    std::string det =
        "INSERT INTO movctb_det_2026 (mov_id, lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, "
        "lmov_concepto, lmov_debito, lmov_credito, lmov_orden, crea_fecha, crea_usuario, "
        "modif_fecha, modif_usuario) VALUES ";
    for (int i = 0; i <= kLineas; ++i) {
      const bool pasivo = i == kLineas;  // the payable, last
      det += std::string(i ? "," : "") + "(" + id + ", '" + (pasivo ? "pag" : "det") + "', '" +
             (pasivo ? "220505" : cuentaDe(i)) + "', " + std::to_string(800000000 + i) +
             ", '01', '" + (pasivo ? "" : "Línea " + std::to_string(i)) + "', " +
             (pasivo          ? "0, 130320.00"
              : clase(i) == 1 ? "0, 40.00"
                              : "1000.00, 0") +
             ", " + std::to_string(i + 1) + ", NOW(), 'bench', NOW(), 'bench')";
    }
    bench::rawQuery(m, det);
    const auto primera = mysql_insert_id(m);  // consecutive ids of one multi-row insert
    std::string doc =
        "INSERT INTO movctb_doc_2026 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
        "ldoc_fecemi) VALUES ";
    std::string bas = "INSERT INTO movctb_bas_2026 (mov_id, lmov_id, lbas_base, lbas_por) VALUES ";
    std::string bco =
        "INSERT INTO movctb_bco_2026 (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, "
        "lbco_beneficiario) VALUES ";
    bool d = false, b = false, k = false;
    for (int i = 0; i <= kLineas; ++i) {
      const std::string linea = std::to_string(primera + i);
      if (i == kLineas) {
        doc += std::string(d ? "," : "") + "(" + id + ", " + linea +
               ", 'CP', 'PLANO', '2026/03/15', '2026/03/15')";
        d = true;
      } else if (clase(i) == 2) {
        bco += std::string(k ? "," : "") + "(" + id + ", " + linea + ", 'CP', '" +
               std::to_string(i) + "', '2026/03/15', '')";
        k = true;
      } else if (clase(i) == 0) {
        doc += std::string(d ? "," : "") + "(" + id + ", " + linea + ", 'FC', 'F-" +
               std::to_string(i) + "', '2026/04/15', '2026/03/15')";
        d = true;
      } else {
        bas += std::string(b ? "," : "") + "(" + id + ", " + linea + ", 1000.00, 4.000)";
        b = true;
      }
    }
    bench::rawQuery(m, doc);
    bench::rawQuery(m, bas);
    bench::rawQuery(m, bco);
    bench::rawQuery(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_GrabarCuentaPorPagar(benchmark::State& state) {
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    treasury::ReciboCaptura r;
    r.origen = common::origen::kCuentasPorPagar;
    r.tmpId = capturar(c);
    r.empresa = 1;
    r.usuario = "bench";
    r.tipo = "CP";
    r.numerar = true;
    r.fecha = 20260315;
    r.pagador = 800000000;
    r.sucursal = "01";
    r.concepto = "Causación CxP - Tesorería";
    common::LineaComprobante k;
    k.tipoLinea = "pag";
    k.cuenta = "220505";
    k.tercero = r.pagador;
    k.documento = common::DocumentoControl{"", "", 20260315};  // the voucher itself
    r.contrapartida = k;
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
  state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_SentenciasAgrupadas)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_GrabarCuentaPorPagar)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_cxp_grabar", kDatabase, setUpDatabase,
                                "BM_GrabarCuentaPorPagar", "BM_SentenciasAgrupadas",
                                "una cuenta por pagar de 200 líneas grabada con su comprobante",
                                "hand-batched statements (medians, real time)", 2,
                                {"--benchmark_enable_random_interleaving=true"});
}
