// Saving a disbursement of 200 work lines (a third with their control
// document, a third with a withholding base, a third on a bank account with
// its bank data) as the disbursement form does: read back from the work
// rows, numbered from the type's counter, posted through the voucher writer
// with the bank counterpart line (period checked, balance re-read), the work
// rows removed and the account's next cheque moved; beside the same voucher
// rows inserted with hand-batched client statements (one multi-row INSERT
// per table) and the cheque counter's update in one transaction. The work
// rows are laid down again before each run, outside the timing. Prints the
// ratio at the end (target: 2x or better).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_cde_grabar
// or, with the run command's server: ./teskal db start && ./build/ci/bin/bench_cde_grabar
// It creates and drops the database "teskal_bench_cde".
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
constexpr const char* kDatabase = "teskal_bench_cde";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_cde, com_controla, com_prox) "
      "VALUES (1, 'CE', 'EGRESO', 1, 1, 1)");
  bench::cuentasDeMovimiento(c, 1, 2026, {"220505", "236540", "111005"});
  c.execute("UPDATE mae_puc SET puc_proxcheque = 1 WHERE puc_cod LIKE '111005%'");
}

// Line i: a payable with its invoice, a withholding with its base, or a
// transfer from another bank with its bank data.
int clase(int i) { return i % 3; }
const char* cuentaDe(int i) {
  return clase(i) == 0 ? "220505" : clase(i) == 1 ? "236540" : "111005";
}

std::int64_t capturar(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
      "VALUES (1, 'cde', 'bench', 'CE', '2026-03-15')");
  const auto id = static_cast<std::int64_t>(c.lastIdentity());
  std::vector<data::Value> v;
  for (int i = 0; i < kLineas; ++i) {
    const int k = clase(i);
    for (data::Value x :
         {data::Value(id), data::Value("det"), data::Value(cuentaDe(i)), data::Value(800000000 + i),
          data::Value("Línea " + std::to_string(i)), data::Value(k == 1 ? "0" : "1000.00"),
          data::Value(k == 1 ? "-25.00" : "0"), data::Value(k == 0 ? 1 : 0), data::Value("FP"),
          data::Value("F-" + std::to_string(i)), data::Value("2026-03-15"),
          data::Value(k == 1 ? 1 : 0), data::Value("1000.00"), data::Value("2.500"),
          data::Value(k == 2 ? 1 : 0), data::Value(k == 2 ? "CE" : ""),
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
        "mov_ter_id, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (1, 'cde', "
        "'CE', 'PLANO', '2026/03/15', 800000000, NOW(), 'bench', NOW(), 'bench')");
    const std::string id = std::to_string(mysql_insert_id(m));
    std::string det =
        "INSERT INTO movctb_det_2026 (mov_id, lmov_tiplin, lmov_cta, lmov_ter, lmov_suc, "
        "lmov_concepto, lmov_debito, lmov_credito, lmov_orden, crea_fecha, crea_usuario, "
        "modif_fecha, modif_usuario) VALUES ";
    for (int i = 0; i <= kLineas; ++i) {
      const bool banco = i == kLineas;  // the counterpart, last
      det += std::string(i ? "," : "") + "(" + id + ", '" + (banco ? "pag" : "det") + "', '" +
             (banco ? "111005" : cuentaDe(i)) + "', " + std::to_string(800000000 + i) +
             ", '01', 'Línea " + std::to_string(i) + "', " +
             (banco           ? "0, 131325.00"
              : clase(i) == 1 ? "0, 25.00"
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
      if (i == kLineas || clase(i) == 2) {
        bco += std::string(k ? "," : "") + "(" + id + ", " + linea + ", 'CE', '" +
               std::to_string(i) + "', '2026/03/15', '')";
        k = true;
      } else if (clase(i) == 0) {
        doc += std::string(d ? "," : "") + "(" + id + ", " + linea + ", 'FP', 'F-" +
               std::to_string(i) + "', '2026/03/15', '2026/03/15')";
        d = true;
      } else {
        bas += std::string(b ? "," : "") + "(" + id + ", " + linea + ", 1000.00, 2.500)";
        b = true;
      }
    }
    bench::rawQuery(m, doc);
    bench::rawQuery(m, bas);
    bench::rawQuery(m, bco);
    bench::rawQuery(m,
                    "UPDATE mae_puc SET puc_proxcheque = GREATEST(puc_proxcheque, 2) WHERE "
                    "empresa = 1 AND puc_ano = 2026 AND puc_cod = RPAD('111005', 20, '0')");
    bench::rawQuery(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_GrabarEgreso(benchmark::State& state) {
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    treasury::ReciboCaptura r;
    r.origen = common::origen::kEgresos;
    r.tmpId = capturar(c);
    r.empresa = 1;
    r.usuario = "bench";
    r.tipo = "CE";
    r.numerar = true;
    r.fecha = 20260315;
    r.pagador = 800000000;
    r.sucursal = "01";
    common::LineaComprobante k;
    k.tipoLinea = "pag";
    k.cuenta = "111005";
    k.tercero = r.pagador;
    k.banco = common::DatosBanco{"CE", "1", 20260315, "PROVEEDOR"};
    r.contrapartida = k;
    state.ResumeTiming();
    common::ComprobanteGrabado g;
    try {
      data::runUnitOfWork(c, [&](data::Transaction& tx) {
        g = treasury::grabarRecibo(tx, r);
        treasury::avanzarCheque(tx, 1, 2026, "111005", 1);
      });
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    benchmark::DoNotOptimize(g.id);
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_SentenciasAgrupadas)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_GrabarEgreso)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_cde_grabar", kDatabase, setUpDatabase,
                                "BM_GrabarEgreso", "BM_SentenciasAgrupadas", "BM_GrabarEgreso",
                                "hand-batched statements (medians, real time)", 2);
}
