// Saving a 1,000-line capture of the voucher form: its work rows read back
// and stored as the voucher (every line with its control document, every
// other one with its withholding base, numbered from the type's counter, the
// period checked, the balance re-read, the work rows removed), beside the
// same work done with plain client statements in one transaction (the work
// rows locked and read, bench/comprobante_plano.h, the work rows removed).
// The work rows are laid down again before each run of either, outside the
// timing. Prints the ratio of the medians at the end (target: within 1.5x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_grabar_comprobante
// or, with the run command's server: ./teskal db start && ./build/ci/bin/bench_grabar_comprobante
// It creates and drops the database "teskal_bench_grabar".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/comprobante_plano.h"
#include "ledger/grabar_captura.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"

namespace {

using namespace teskal;

constexpr int kLineas = 1'000;
constexpr const char* kDatabase = "teskal_bench_grabar";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox) "
      "VALUES (1, 'CD', 'DIARIO', 1, 1, 1)");
  bench::cuentasDeMovimiento(c, 1, 2026, {"110505", "220505"});
}

// A capture of 1,000 lines, half debits and half credits of 1,000.00.
std::int64_t capturar(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
      "VALUES (1, 'conta', 'bench', 'CD', '2026-03-15')");
  const auto id = static_cast<std::int64_t>(c.lastIdentity());
  std::vector<data::Value> v;
  for (int i = 0; i < kLineas; ++i)
    for (data::Value x :
         {data::Value(id), data::Value(i % 2 ? "220505" : "110505"), data::Value(800000000 + i),
          data::Value("Línea " + std::to_string(i)), data::Value(i % 2 ? "0" : "1000.00"),
          data::Value(i % 2 ? "1000.00" : "0"), data::Value(1), data::Value("FC"),
          data::Value("F-" + std::to_string(i)), data::Value("2026-04-15"),
          data::Value(i % 2 ? 0 : 1), data::Value(i % 2 ? "0" : "1000.00"),
          data::Value(i % 2 ? "0" : "2.5")})
      v.push_back(std::move(x));
  c.insertRows("tmp_detalle",
               {"tmp_id", "tmp_cta", "tmp_nit", "tmp_comenta", "tmp_debito", "tmp_credito",
                "tmp_si_ldoc", "tmp_doc_tipdoc", "tmp_doc_num", "tmp_doc_fec", "tmp_si_lbas",
                "tmp_bas_base", "tmp_bas_por"},
               v);
  return id;
}

// The capture saved by hand: its header locked, its work rows read, the
// voucher written as the writer does (bench/comprobante_plano.h), the work
// rows removed.
void grabarPlano(MYSQL* m, std::int64_t tmpId) {
  const std::string id = std::to_string(tmpId);
  if (bench::filas(m, "SELECT tmp_mov_id FROM tmp_cabeza WHERE tmp_id = " + id +
                          " AND tmp_empresa = 1 FOR UPDATE")
          .empty())
    throw std::runtime_error("captura ya grabada");
  std::vector<bench::LineaPlana> lineas;
  for (auto& r : bench::filas(
           m,
           "SELECT tmp_cta, tmp_nit, tmp_comenta, tmp_debito, tmp_credito, tmp_si_ldoc, "
           "tmp_doc_tipdoc, tmp_doc_num, DATE_FORMAT(tmp_doc_fec, '%Y/%m/%d'), tmp_si_lbas, "
           "tmp_bas_base, tmp_bas_por FROM tmp_detalle WHERE tmp_id = " +
               id + " ORDER BY tmp_id_det")) {
    bench::LineaPlana l;
    l.cuenta = r[0];
    l.tercero = r[1];
    l.concepto = r[2];
    l.debito = r[3];
    l.credito = r[4];
    l.documento = r[5] != "0";
    l.docTipo = r[6];
    l.docNumero = r[7];
    l.docVence = r[8];
    l.base = r[9] != "0";
    l.baseValor = r[10];
    l.basePorcentaje = r[11];
    lineas.push_back(std::move(l));
  }
  bench::grabarPlano(m, lineas, "2026/03/15", 3, "bench");
  bench::sql(m, "DELETE FROM tmp_cabeza WHERE tmp_id = " + id);
}

void BM_SentenciasPlanas(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    const std::int64_t tmpId = capturar(c);
    state.ResumeTiming();
    try {
      bench::sql(m, "START TRANSACTION");
      grabarPlano(m, tmpId);
      bench::sql(m, "COMMIT");
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_GrabarCaptura(benchmark::State& state) {
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    ledger::CapturaContable k;
    k.tmpId = capturar(c);
    k.empresa = 1;
    k.usuario = "bench";
    k.tipo = "CD";
    k.numerar = true;
    k.fecha = 20260315;
    state.ResumeTiming();
    common::ComprobanteGrabado g;
    try {
      data::runUnitOfWork(c, [&](data::Transaction& tx) {
        std::string paso;
        g = ledger::grabarCaptura(tx, k, paso);
      });
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    benchmark::DoNotOptimize(g.id);
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_SentenciasPlanas)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GrabarCaptura)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_grabar_comprobante", kDatabase, setUpDatabase,
                                "BM_GrabarCaptura", "BM_SentenciasPlanas",
                                "una captura de comprobante de 1.000 líneas grabada",
                                "plain statements (medians, real time)", 1.5,
                                {"--benchmark_enable_random_interleaving=true"});
}
