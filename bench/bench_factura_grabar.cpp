// The transaction of a 200-line invoice save (escribirFactura: header,
// payment, relation, each line with its sale values, taxes and projects,
// the voucher from the engine's posting totals, the work rows removed)
// against the same rows written by hand as batched prepared INSERTs in one
// transaction. Target: within 2x of the batched writes (medians of 7
// repetitions of 3 saves, the two sides in random turns).
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_factura_grabar
// It creates and drops the database "teskal_bench_factura".
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/captura_venta.h"
#include "bench/grabar_contra_mano.h"
#include "bench/lineas_venta_a_mano.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/os/legal_time.h"
#include "sales/documento/documento_venta_grabar.h"

namespace {

using namespace teskal;

// Builds sales captures in a fresh database and saves each as an invoice, either through
// escribirFactura or with statements written out in aMano. Both benchmarks pass factura to
// porVueltas as the source of their input, so both sides receive the same kind of Factura, with
// its lines and posting already worked out. What differs is only the function that writes it. The
// tables of the year are chosen by today's date, in the set-up as in the writes.
constexpr int kLineas = 200;
constexpr const char* kDatabase = "teskal_bench_factura";

std::string connectionText() { return bench::connectionText(kDatabase); }

// The date is a number of the form yyyymmdd, so dividing by 10000 leaves the year: 20260310 gives
// 2026.
int hoy() { return ::os::hoyLegal(); }

void setUpDatabase() {
  const int ano = hoy() / 10000;
  bench::baseNueva(kDatabase, ano);
  data::Connection c(connectionText());
  c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
  // The codes tie the master rows together: product P1 points to family F1 for its accounts and to
  // rate 19 for its VAT, so they must match across these inserts.
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_inv, puc_cos, puc_vdes) "
      "VALUES (1, 'F1', 'GENERAL', '413501', '143501', '613501', '417501')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_iva) VALUES (1, 'P1', 'TORNILLO', 'F1', 1, '19')");
  // Accounts are stored padded with zeros to 20 digits, 110505 as 11050500000000000000, and belong
  // to one year of the chart, hence ano in each row.
  for (const char* cta : {"110505", "240801", "413501", "143501", "613501"})
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES (1, ?, "
        "RPAD(?, 20, '0'), 'CUENTA', 'Aux')",
        {ano, cta});
  // FV is for the invoices saved by the sales code and FB for those by hand, so their numbers
  // never meet.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox) "
      "VALUES (1, 'FV', 'FACTURA', 1, 1, 1), (1, 'FB', 'BASE', 1, 0, 1)");
}

// A capture of 200 lines laid down and handed over as the form does.
sales::grabar::Factura factura(data::Connection& c) {
  const long long tmpId = bench::capturaVenta(c, "ven", "FV", hoy(), kLineas);
  sales::grabar::Factura f;
  f.empresa = 1;
  f.tmpId = tmpId;
  f.tipo = "FV";
  f.numerar = true;
  f.fecha = hoy();
  f.odcFec = common::textoFecha(f.fecha);  // the form always gives the order's date
  f.nit = 900123;
  f.usuario = "bench";
  sales::grabar::Pago p;
  p.forma = "Contado";
  p.cuenta = "110505";
  p.tipo = "Efectivo";
  // A single payment covers all the lines: 200 times 238, 47,600. It follows kLineas if that
  // changes.
  p.valor = Decimal(kLineas * 238);
  p.vence = f.fecha;
  f.pagos.push_back(p);
  f.lineas = bench::lineasCapturadas(c, tmpId);
  // Comes last because the posting is worked out from f, which must already hold its type, date,
  // payment and lines.
  f.asiento = sales::grabar::asientoFactura(c, f);
  return f;
}

// The same rows, batched by hand.
void aMano(data::Connection& c, const sales::grabar::Factura& f, int numero) {
  const int ano = f.fecha / 10000;
  // A table name cannot be a bound parameter, so the year is joined into the SQL; it comes from a
  // number and can hold only digits.
  const std::string a = std::to_string(ano);
  data::runUnitOfWork(c, [&](data::Transaction&) {
    c.execute("INSERT INTO movinv_cab_" + a +
                  " (empresa, cab_tip, cab_num, cab_fec, cab_nit, crea_usuario) VALUES (1, 'FB', "
                  "?, CURDATE(), ?, 'bench')",
              {std::to_string(numero), f.nit});
    // Kept at once, because later inserts on this connection replace the last identity. The
    // payment, the relation, the lines and the accounting voucher all refer to it.
    const auto cab = c.lastIdentity();
    c.execute("INSERT INTO movinv_fpg_" + a +
                  " (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_valor) VALUES (?, 'Contado', "
                  "'110505', 'Efectivo', ?)",
              {cab, f.pagos[0].valor});
    c.execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac) VALUES (1, ?, ?, "
        "'FB', ?)",
        {ano, cab, std::to_string(numero)});
    bench::lineasVentaAMano(c, a, cab, f.lineas);
    // The accounting voucher finds its invoice through mov_origen and mov_origen_id, the id kept
    // in cab.
    c.execute("INSERT INTO movctb_cab_" + a +
                  " (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec) VALUES (1, "
                  "'ven', ?, 'FB', ?, CURDATE())",
              {cab, std::to_string(numero)});
    const auto mov = c.lastIdentity();
    std::vector<data::Value> lineas;
    int orden = 0;
    // Eight values per posting line, in the order of the columns named below. The lines are
    // numbered from 1 in the order of the posting.
    for (const auto& l : f.asiento)
      for (data::Value v : {data::Value(mov), data::Value(l.cuenta), data::Value(l.tercero),
                            data::Value(l.concepto), data::Value(l.debito), data::Value(l.credito),
                            data::Value(++orden), data::Value(l.tipoLinea)})
        lineas.push_back(std::move(v));
    c.insertRows("movctb_det_" + a,
                 {"mov_id", "lmov_cta", "lmov_ter", "lmov_concepto", "lmov_debito", "lmov_credito",
                  "lmov_orden", "lmov_tiplin"},
                 lineas);
    // The capture is used up by the save, which is why every save needs a new one from factura.
    c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {f.tmpId});
  });
}

void setUp() {
  setUpDatabase();
  conexionAdo().texto = connectionText();
}

void BM_Formulario(benchmark::State& state) {
  bench::porVueltas(state, kDatabase, factura,
                    [](data::Connection& c, const sales::grabar::Factura& f) {
                      // Needed only as an argument of the call; nothing here reads it afterwards.
                      std::string contexto;
                      sales::grabar::escribirFactura(c, f, contexto);
                    });
}

void BM_Raw(benchmark::State& state) {
  // Static because the function runs again for each repetition: a local counter would restart and
  // give the same FB numbers to new invoices.
  static int numero = 0;
  bench::porVueltas(
      state, kDatabase, factura,
      [](data::Connection& c, const sales::grabar::Factura& f) { aMano(c, f, ++numero); });
}

// Three saves in each of seven repetitions, 21 invoices per side. The fixed count keeps the tables
// growing equally for both.
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::grabarContraMano(
      &argc, argv, "bench_factura_grabar", kDatabase, setUp,
      "grabar 200 líneas:", "batched prepared INSERTs (medians, real time)", 2);
}
