// The recording of a point-of-sale sale of 30 lines paid three ways (cash, a
// card and a gift voucher): the whole unit of work of the sale screen
// (pos::grabar::escribirVenta: the period, the capture locked, the number
// from the type's locked counter, sp_graba_pos, the payment rows, the
// voucher row, the accounting voucher through the voucher writer, the work
// rows deleted, the commit) against the same rows written by hand as
// batched prepared INSERTs after a locked counter, in one transaction.
// Target: within 2x. Printed: the ratios of the medians (p50) and of the 99th
// percentiles of 101 sales each (Google Benchmark, one sale a repetition, the
// capture laid down untimed, the two sides' repetitions in random turns).
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_pos_grabar
// It creates and drops the database "teskal_bench_pos_grabar".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/grabar_contra_mano.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"
#include "platform/os/legal_time.h"
#include "pos/mnupos_grabar.h"

namespace {

using namespace teskal;

// The amounts in venta() are written out for this count: 30 lines of 2 units at 1,000 make 60,000,
// plus 11,400 of VAT. Changing it means changing those figures too.
constexpr int kLineas = 30;
constexpr int kVentas = 101;
constexpr const char* kDatabase = "teskal_bench_pos_grabar";

std::string connectionText() { return bench::connectionText(kDatabase); }

// Today as a yyyymmdd number, so dividing by 10000 leaves the year that names the movement tables:
// 20240315 gives 2024.
int hoy() { return ::os::hoyLegal(); }

// A text and a number ("B-" and 7: "B-7").
std::string nombre(const char* inicio, int n) {
  std::string s(inicio);
  s += std::to_string(n);
  return s;
}

void setUpDatabase() {
  bench::baseNueva(kDatabase, hoy() / 10000);
  data::Connection c(connectionText());
  // These are the seven accounts venta() posts to; an account added there has to be added here as
  // well.
  bench::cuentasDeMovimiento(
      c, 1, hoy() / 10000, {"110505", "110510", "111005", "143505", "240805", "413505", "613505"});
  // Each side numbers its sales from its own type, FP for the screen and FB for the hand-written
  // rows. Both counters start at 1 and the two sides never lock the same row or share a document
  // number.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox) "
      "VALUES (1, 'FP', 'FACTURA POS', 1, 1, 1), (1, 'FB', 'BASE', 1, 1, 1)");
  // The register the sales are made at, of the sale's type.
  c.execute(
      "INSERT INTO mae_cajapos (id, empresa, caja_fac, caja_ter, caja_zon, caja_bod) VALUES "
      "('CAJA01', 1, 'FP', 222222222222, 'Z1', 1)");
}

// A sale of 30 lines of 2 units at 1,000 plus 19 % VAT, captured at the
// register; its work header's id.
long long captura(data::Connection& c, int n) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_token, tmp_usuario, "
      "tmp_comp, tmp_fecha, tmp_nit, tmp_conc, tmp_suc, tmp_cen, tmp_zon) VALUES (1, 'pos', "
      "?, 'bench', 'FP', CURDATE(), 222222222222, 'CAJA01', 'S01', 'C01', 'Z1')",
      {nombre("token-", n)});
  const long long id = static_cast<long long>(c.lastIdentity());
  std::vector<data::Value> filas;
  // The values go into one flat list, row after row, eleven to a line in the order of the columns
  // named below. A value added here without its column would shift every later row.
  for (int i = 0; i < kLineas; ++i)
    for (data::Value v : {data::Value(id), data::Value(nombre("P", i)), data::Value(1),
                          data::Value(2), data::Value(600), data::Value(1200), data::Value(1000),
                          data::Value(2000), data::Value("19"), data::Value(19), data::Value(1)})
      filas.push_back(std::move(v));
  c.insertRows("tmp_detalle_inv",
               {"tmp_id", "tmp_cod", "tmp_bod", "tmp_cantidad", "tmp_cosuni", "tmp_total",
                "tmp_valoru", "tmp_valort", "tmp_codiva", "tmp_poriva", "tmp_inv"},
               filas);
  return id;
}

// The sale as the screen hands it over: 71,400 paid 40,000 in cash, 20,000
// by card and 11,400 with a voucher; its voucher of seven lines.
pos::grabar::Venta venta(long long tmpId, int n) {
  pos::grabar::Venta v;
  v.empresa = 1;
  v.caja = "CAJA01";
  v.usuario = "bench";
  v.fecha = hoy();
  v.tmpId = static_cast<std::uint64_t>(tmpId);
  // Each payment adds two things at once: the payment itself and the voucher line that debits its
  // account for the same amount, so the two lists cannot drift apart.
  const auto pago = [&](const char* cuenta, const char* tipo, int valor, std::string doc) {
    pos::grabar::Pago p;
    p.forma = "Contado";
    p.cuenta = p.descr = cuenta;
    p.tipo = tipo;
    p.documento = std::move(doc);
    p.valor = Decimal(valor);
    v.pagos.push_back(p);
    common::LineaComprobante l;
    l.cuenta = cuenta;
    l.tipoLinea = "CXC";
    l.debito = Decimal(valor);
    // The hundred blanks are the same beneficiary text aMano() stores in its bank rows, which
    // keeps the two sides' data alike.
    l.banco = common::DatosBanco{"", "", 0, std::string(100, ' ')};
    v.lineas.push_back(l);
  };
  pago("110505", "Efectivo", 40000, "");
  pago("111005", "T. Débito", 20000, "APROB 1");
  pago("110510", "Bono Reg", 11400, nombre("B-", n));
  const auto linea = [&](const char* cuenta, const char* tipo, int debito, int credito) {
    common::LineaComprobante l;
    l.cuenta = cuenta;
    l.tipoLinea = tipo;
    l.debito = Decimal(debito);
    l.credito = Decimal(credito);
    // Only the VAT line carries a tax base: 60,000 at 19 % gives the 11,400 credited to 240805.
    if (std::string(tipo) == "IV") l.base = common::BaseRetencion{Decimal(60000), Decimal(19)};
    v.lineas.push_back(l);
  };
  // The voucher balances at 107,400 a side: debits of 71,400 in payments and 36,000 of cost,
  // credits of 60,000, 11,400 and 36,000. The cost is 60 units at 600.
  linea("413505", "ST", 0, 60000);
  linea("240805", "IV", 0, 11400);
  linea("143505", "IN", 0, 36000);
  linea("613505", "CS", 36000, 0);
  return v;
}

// The same rows, batched by hand after a locked counter.
void aMano(data::Connection& c, const pos::grabar::Venta& v, int n) {
  const std::string a = std::to_string(v.fecha / 10000);
  data::runUnitOfWork(c, [&](data::Transaction&) {
    long long numero = 0;
    {
      // FOR UPDATE keeps the counter's row locked until the transaction ends, so no other sale of
      // this type can take the same number. The inner block closes the recordset before the
      // connection is used again.
      data::Recordset rs(c,
                         "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = "
                         "'FB' FOR UPDATE");
      numero = rs[0].int64();
    }
    c.execute("UPDATE mae_comprobantes SET com_prox = ? WHERE empresa = 1 AND com_cod = 'FB'",
              {numero + 1});
    const std::string num = std::to_string(numero);
    c.execute("INSERT INTO movinv_cab_" + a +
                  " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_comenta, cab_suc, cab_cen, "
                  "cab_zon, cab_estado, cab_token, crea_usuario) VALUES (1, 'FB', ?, CURDATE(), "
                  "222222222222, 'CAJA01', 'S01', 'C01', 'Z1', 'Activo', ?, 'bench')",
              {num, nombre("mano-", n)});
    // Read before any further insert, because the detail, sale, payment and voucher rows all refer
    // to this header.
    const auto cab = c.lastIdentity();
    std::vector<data::Value> det, ven, fpg;
    // Stock leaves with a sale, so quantity and cost are stored negative here, -2 and -1200, while
    // the sale rows further down keep them positive.
    for (int i = 0; i < kLineas; ++i)
      for (data::Value x : {data::Value(cab), data::Value(nombre("P", i)), data::Value(1),
                            data::Value(-2), data::Value(600), data::Value(-1200),
                            data::Value("19"), data::Value(19), data::Value(1)})
        det.push_back(std::move(x));
    c.insertRows("movinv_det_" + a,
                 {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_cosuni", "det_total",
                  "det_codiva", "det_poriva", "det_inv"},
                 det);
    // Taken as the id of the first line of the batch, with the rest following one by one: line i
    // is primero + i. The sale rows must therefore be built in the same order as the detail rows.
    const auto primero = c.lastIdentity();
    // The 380 is the VAT of one line, 19 % of 2,000; thirty of them add up to the 11,400 of the
    // voucher.
    for (int i = 0; i < kLineas; ++i)
      for (data::Value x : {data::Value(cab), data::Value(primero + static_cast<unsigned>(i)),
                            data::Value(nombre("P", i)), data::Value(2), data::Value(1000),
                            data::Value(2000), data::Value(2000), data::Value(380)})
        ven.push_back(std::move(x));
    c.insertRows("movinv_ven_" + a,
                 {"cab_id", "det_id", "ven_cod", "ven_cantidad", "ven_preuni", "ven_total",
                  "ven_baseimp", "ven_iva_val"},
                 ven);
    for (const auto& p : v.pagos)
      for (data::Value x : {data::Value(cab), data::Value(p.forma), data::Value(p.cuenta),
                            data::Value(p.tipo), data::Value(p.valor), data::Value(p.descr)})
        fpg.push_back(std::move(x));
    c.insertRows("movinv_fpg_" + a,
                 {"cab_id", "fpg_fpago", "fpg_puc", "fpg_tipo", "fpg_valor", "fpg_descr"}, fpg);
    // The M- prefix keeps these voucher numbers apart from the screen side's B- ones, since both
    // sides count their sales from 1.
    c.execute(
        "INSERT INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac, bono_ffac) "
        "VALUES (1, 'CAJA01', ?, 'FB', ?, CURDATE())",
        {nombre("M-", n), num});
    c.execute("INSERT INTO movctb_cab_" + a +
                  " (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec, mov_ter_id, "
                  "mov_concepto) VALUES (1, 'pos', ?, 'FB', ?, CURDATE(), 222222222222, 'CAJA01')",
              {cab, num});
    const auto mov = c.lastIdentity();
    std::vector<data::Value> lineas;
    // Raised before use, so the seven lines are numbered 1 to 7 in the order venta() added them.
    int orden = 0;
    for (const auto& l : v.lineas)
      for (data::Value x : {data::Value(mov), data::Value(l.cuenta), data::Value(222222222222LL),
                            data::Value("CAJA01"), data::Value(l.debito), data::Value(l.credito),
                            data::Value(++orden), data::Value(l.tipoLinea)})
        lineas.push_back(std::move(x));
    c.insertRows("movctb_det_" + a,
                 {"mov_id", "lmov_cta", "lmov_ter", "lmov_concepto", "lmov_debito", "lmov_credito",
                  "lmov_orden", "lmov_tiplin"},
                 lineas);
    const auto lmov = c.lastIdentity();
    std::vector<data::Value> bco;
    // The first three voucher lines are the payments, so lmov, lmov + 1 and lmov + 2 are the ones
    // that get a bank row.
    for (unsigned i = 0; i < 3; ++i)
      for (data::Value x : {data::Value(mov), data::Value(lmov + i), data::Value("FB"),
                            data::Value(num), data::Value(std::string(100, ' '))})
        bco.push_back(std::move(x));
    c.insertRows("movctb_bco_" + a,
                 {"mov_id", "lmov_id", "lbco_tipo", "lbco_num", "lbco_beneficiario"}, bco);
    c.execute("INSERT INTO movctb_bas_" + a +
                  " (mov_id, lmov_id, lbas_base, lbas_por) VALUES (?, ?, 60000, 19)",
              {mov, lmov + 4});
    // Clearing the capture is part of the timed transaction, as it is in the screen's own save.
    c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {v.tmpId});
  });
}

// The 99th percentile of the repetitions' times.
double p99(const std::vector<double>& tiempos) {
  std::vector<double> v = tiempos;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(0.99 * static_cast<double>(v.size() - 1) + 0.5)];
}

// The counter is static so that it goes on across repetitions, each of which calls this function
// again. The screen side takes the even capture numbers, 2n, and the hand side the odd ones, so
// their tokens never meet.
void BM_Formulario(benchmark::State& state) {
  static int n = 0;
  bench::porVueltas(
      state, kDatabase,
      [](data::Connection& c) {
        ++n;
        return venta(captura(c, 2 * n), n);
      },
      [](data::Connection& c, const pos::grabar::Venta& v) {
        std::string token, paso;
        pos::grabar::escribirVenta(c, v, token, paso);
      });
}

void BM_Raw(benchmark::State& state) {
  static int n = 0;
  bench::porVueltas(
      state, kDatabase,
      [](data::Connection& c) {
        ++n;
        return venta(captura(c, 2 * n + 1), n);
      },
      [](data::Connection& c, const pos::grabar::Venta& v) { aMano(c, v, n); });
}

// One iteration per repetition makes every sale a sample of its own. With more iterations the 99th
// percentile would be taken over averages and hide the slow sales.
BENCHMARK(BM_Formulario)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kVentas)
    ->ComputeStatistics("p99", p99);
// Keep these settings equal to the ones above, or the ratios would compare different samples.
BENCHMARK(BM_Raw)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kVentas)
    ->ComputeStatistics("p99", p99);

}  // namespace

// The database has to exist before the benchmarks run and is dropped only after both ratios have
// been reported.
int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("bench_pos_grabar", setUpDatabase)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string que =
      "una venta de " + std::to_string(kLineas) + " líneas y 3 pagos grabada en el punto de venta";
  const char* contra =
      "the same rows as batched prepared INSERTs after a locked counter in one transaction "
      "(real time)";
  // The ratio is tested before the at() lookups, which throw for a name that was not recorded.
  if (const double r = reporter.ratio("BM_Formulario", "BM_Raw"))
    bench::informarObjetivo("bench_pos_grabar", que, r, reporter.medians.at("BM_Formulario").first,
                            reporter.medians.at("BM_Raw").first, contra, 2);
  if (const double r = reporter.ratio("BM_Formulario", "BM_Raw", "p99"))
    bench::informarSinObjetivo("bench_pos_grabar", que + ", percentil 99",
                               "the target is the medians'; the 99th percentile is reported", r,
                               reporter.aggregates.at({"BM_Formulario", "p99"}),
                               reporter.aggregates.at({"BM_Raw", "p99"}), contra);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  // The exit code comes from reporter.failed alone, not from how the ratios compare with the
  // target.
  return reporter.failed ? 1 : 0;
}
