// The transaction of a 500-line delivery note save (escribirRemision: the
// capture locked, the year's tables, the number, the header, each line with
// its sale values and taxes, the work rows removed) against the same rows
// written by hand as batched prepared INSERTs in one transaction. Target:
// within 2x of the batched writes, as the invoice's (medians of 7
// repetitions of 3 saves, the two sides in random turns).
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_remision_grabar
// It creates and drops the database "teskal_bench_remision".
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/captura_venta.h"
#include "bench/grabar_contra_mano.h"
#include "bench/lineas_venta_a_mano.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "sales/documento/remision_grabar.h"

namespace {

using namespace teskal;

constexpr int kLineas = 500;
constexpr int kFecha = 20240315;
constexpr const char* kDatabase = "teskal_bench_remision";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, kFecha / 10000);
  data::Connection c(connectionText());
  c.execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '19', 19)");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva) "
      "VALUES (1, 'P1', 'TORNILLO', 1, '19')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla, com_prox) "
      "VALUES (1, 'RM', 'REMISION', 1, 1, 1), (1, 'RB', 'BASE', 1, 0, 1)");
}

// A capture of 500 lines laid down and handed over as the form does.
sales::grabar::Remision remision(data::Connection& c) {
  const long long tmpId = bench::capturaVenta(c, "rem", "RM", kFecha, kLineas);
  sales::grabar::Remision r;
  r.empresa = 1;
  r.tmpId = tmpId;
  r.tipo = "RM";
  r.numerar = true;
  r.fecha = kFecha;
  r.nit = 900123;
  r.usuario = "bench";
  r.lineas = bench::lineasCapturadas(c, tmpId);
  r.origenes.assign(r.lineas.size(), 0);
  return r;
}

// The same rows, batched by hand.
void aMano(data::Connection& c, const sales::grabar::Remision& r, int numero) {
  const std::string a = std::to_string(r.fecha / 10000);
  data::runUnitOfWork(c, [&](data::Transaction&) {
    c.execute("INSERT INTO movinv_cab_" + a +
                  " (empresa, cab_tip, cab_num, cab_fec, cab_nit, crea_usuario) VALUES (1, 'RB', "
                  "?, '2024-03-15', ?, 'bench')",
              {std::to_string(numero), r.nit});
    const auto cab = c.lastIdentity();
    bench::lineasVentaAMano(c, a, cab, r.lineas);
    c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {r.tmpId});
  });
}

void setUp() {
  setUpDatabase();
  conexionAdo().texto = connectionText();
}

void BM_Formulario(benchmark::State& state) {
  bench::porVueltas(state, kDatabase, remision,
                    [](data::Connection& c, const sales::grabar::Remision& r) {
                      std::string contexto;
                      sales::grabar::escribirRemision(c, r, contexto);
                    });
}

void BM_Raw(benchmark::State& state) {
  static int numero = 0;
  bench::porVueltas(
      state, kDatabase, remision,
      [](data::Connection& c, const sales::grabar::Remision& r) { aMano(c, r, ++numero); });
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::grabarContraMano(&argc, argv, "bench_remision_grabar", kDatabase, setUp,
                                 "una remisión de 500 líneas grabada (escribirRemision)",
                                 "batched prepared INSERTs (medians, real time)", 2);
}
