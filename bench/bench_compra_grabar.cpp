// Saving a 200-line purchase: its work rows read back inside the
// transaction, numbered from the type's counter, the period checked, the
// header, lines, serials with their equipment, lots and product costs, the
// voucher with its payable, purchase, VAT and withholding lines and their
// side rows, the work rows removed; beside the same rows inserted by
// multi-row client statements in one transaction. The work rows are laid
// down again before each run, outside the timing. Prints the ratio at the
// end (target: within 2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_compra_grabar
// or, with the run command's server: ./teskal db start && ./build/ci/bin/bench_compra_grabar
// It creates and drops the database "teskal_bench_compra".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "stock/compras/compra_contable.h"
#include "stock/compras/frmcompra_grabar.h"

namespace {

using namespace teskal;

// Times two ways of storing the same 200-line purchase in one database. setUpDatabase lays down
// the accounts, voucher type and products that both sides rely on. BM_GrabarCompra captures fresh
// work rows with the clock stopped, then gives their id to escribirCompra together with asiento,
// which turns the lines into voucher lines. BM_FilasMultiples writes finished rows directly, so
// its literal amounts have to agree with what the captured lines add up to.
constexpr int kLineas = 200;
constexpr const char* kDatabase = "teskal_bench_compra";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  // The four accounts that asiento and the baseline post to: purchase, payable, withholding and
  // VAT, in that order.
  bench::cuentasDeMovimiento(c, 1, 2026, {"143505", "220505", "236540", "240810"});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_controla, com_prox) VALUES (1, 'CM', 'COMPRAS', 1, 1, 1, 1)");
  // Values are laid flat, three per product in the order of the column list, so 200 products give
  // 600 values. capturar and the baseline refer to these codes, P0 to P199.
  std::vector<data::Value> v;
  for (int i = 0; i < kLineas; ++i)
    for (data::Value x : {data::Value(1), data::Value(std::string("P").append(std::to_string(i))),
                          data::Value(std::string("Producto ").append(std::to_string(i)))})
      v.push_back(std::move(x));
  c.insertRows("mae_productos", {"empresa", "art_codigo", "art_nombre"}, v);
}

// A capture of 200 lines; every tenth with a serial, every tenth (offset)
// with a lot.
std::int64_t capturar(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit) VALUES (1, 'cpr', 'bench', 'CM', '2026-03-15', 800100200)");
  // Read before anything else is inserted on this connection, since the detail, serial and lot
  // rows all hang from this id.
  const auto id = static_cast<std::int64_t>(c.lastIdentity());
  std::vector<data::Value> v;
  // Each line is 2 units at 500, total 1000, with VAT at 19. Over i = 0 to 199 that marks 20 lines
  // with a serial (0, 10, 20...) and 20 with a lot (5, 15, 25...), and no line has both.
  for (int i = 0; i < kLineas; ++i)
    for (data::Value x :
         {data::Value(id), data::Value(std::string("P").append(std::to_string(i))), data::Value(1),
          data::Value(2), data::Value("500"), data::Value("1000"), data::Value("19"),
          data::Value(19), data::Value(i % 10 == 0 ? 1 : 0), data::Value(i % 10 == 5 ? 1 : 0)})
      v.push_back(std::move(x));
  c.insertRows("tmp_detalle_inv",
               {"tmp_id", "tmp_cod", "tmp_bod", "tmp_cantidad", "tmp_cosuni", "tmp_total",
                "tmp_codiva", "tmp_poriva", "tmp_ser", "tmp_lot"},
               v);
  c.execute(
      "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie) SELECT tmp_id, tmp_id_det, "
      "CONCAT('S-', tmp_id, '-', tmp_id_det) FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_ser = 1",
      {id});
  // The lot quantity 2 repeats the line's quantity; change one and the other has to follow.
  c.execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_cantidad) SELECT tmp_id, "
      "tmp_id_det, 'L-1', 2 FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_lot = 1",
      {id});
  return id;
}

// The voucher as the form builds it, with the accounts fixed.
std::vector<common::LineaComprobante> asiento(const std::vector<stock::grabar::Linea>& lineas) {
  stock::ProveedorCompra p;
  p.regimen = "C";
  p.responsableIva = true;
  stock::TablaCompra tabla;
  for (const auto& l : lineas) {
    stock::LineaCompra x;
    x.cuentas.compra = "143505";
    x.cuentas.retRenta = "236540";
    x.cuentas.porRenta = Decimal::fromString("2.5");
    x.ctaIva = "240810";
    x.porIva = l.poriva;
    x.total = l.total;
    stock::adicionarATabctb(tabla, x, p);
  }
  // Comes after the last line, because it works from the table that the loop has filled.
  const auto liq = stock::totalizarCompra(tabla, p, {true, false}, false, false);
  std::vector<common::LineaComprobante> v;
  common::LineaComprobante cxp;
  cxp.cuenta = "220505";
  // Purchase plus VAT less withholding: 200 x 1000 = 200000, plus 38000, less 5000, gives the
  // 233000 that the baseline writes as a literal.
  cxp.credito = liq.total;
  cxp.tercero = 800100200;
  cxp.tipoLinea = "CXP";
  cxp.documento = common::DocumentoControl{"CM", "", 0};
  v.push_back(cxp);
  for (const auto& f : liq.filas) {
    // A zero row would become a voucher line with neither debit nor credit.
    if (f.valor.isZero()) continue;
    common::LineaComprobante l;
    l.cuenta = f.cuenta;
    l.tercero = 800100200;
    // The type picks the side: ST and IV are debits and whatever else comes is a credit, as RF is
    // in the baseline. Another debit type would have to be added to this test.
    l.tipoLinea = f.tipo;
    (f.tipo == "ST" || f.tipo == "IV" ? l.debito : l.credito) = f.valor;
    if (f.tipo != "ST") l.base = common::BaseRetencion{f.base, f.porc};
    v.push_back(std::move(l));
  }
  return v;
}

// The same rows, one multi-row statement per table.
void BM_FilasMultiples(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    // One transaction means one commit per purchase; under autocommit each statement would pay for
    // its own.
    bench::rawQuery(m, "START TRANSACTION");
    bench::rawQuery(m,
                    "UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 AND "
                    "com_cod = 'CM'");
    bench::rawQuery(
        m,
        "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
        "crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (1, 'CM', 'PLANO', "
        "'2026/03/15', CURTIME(), 800100200, NOW(), 'bench', NOW(), 'bench')");
    // mysql_insert_id answers for the latest INSERT, so the header's id is kept before the lines
    // go in.
    const std::string cab = std::to_string(mysql_insert_id(m));
    std::string det =
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total, det_codiva, det_poriva, det_ser, det_lot, crea_fecha, crea_usuario, "
        "modif_fecha, modif_usuario) VALUES ";
    std::string costos =
        "UPDATE mae_productos SET art_costo = 500 WHERE empresa = 1 AND "
        "art_codigo IN (";
    // Builds two statements at once: 200 value groups for the INSERT and 200 codes for the cost
    // UPDATE, whose bracket stays open until it is sent.
    for (int i = 0; i < kLineas; ++i) {
      const std::string n = std::to_string(i);
      det.append(i ? ", (" : "(").append(cab).append(", 'P").append(n);
      det.append("', 1, 2, 500, 1000, '19', 19, ").append(i % 10 == 0 ? "1" : "0");
      det.append(", ").append(i % 10 == 5 ? "1" : "0");
      det.append(", NOW(), 'bench', NOW(), 'bench')");
      costos.append(i ? ", 'P" : "'P").append(n).append("'");
    }
    bench::rawQuery(m, det);
    const std::string primera = std::to_string(mysql_insert_id(m));
    // Reading the lines back by header gives each serial its line id. The equipment insert repeats
    // CONCAT('S', det_id), and both must stay alike for the two rows to name the same serial.
    bench::rawQuery(
        m,
        "INSERT INTO movinv_ser_2026 (cab_id, det_id, ser_serie) SELECT cab_id, det_id, "
        "CONCAT('S', det_id) FROM movinv_det_2026 WHERE cab_id = " +
            cab + " AND det_ser = 1");
    bench::rawQuery(
        m,
        "INSERT INTO taller_equipos (empresa, eq_ref, eq_serie, crea_usuario) SELECT 1, "
        "det_cod, CONCAT('S', det_id), 'bench' FROM movinv_det_2026 WHERE cab_id = " +
            cab + " AND det_ser = 1");
    bench::rawQuery(m,
                    "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_cantidad) SELECT "
                    "cab_id, det_id, 'L-1', 2 FROM movinv_det_2026 WHERE cab_id = " +
                        cab + " AND det_lot = 1");
    bench::rawQuery(m, costos + ")");
    bench::rawQuery(
        m,
        "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (1, 'cpr', " +
            cab + ", 'CM', 'PLANO', '2026/03/15', NOW(), 'bench', NOW(), 'bench')");
    const std::string mov = std::to_string(mysql_insert_id(m));
    // Debits 200000 + 38000 and credits 233000 + 5000 both come to 238000. The order of the groups
    // matters, because the base rows find their lines by position.
    bench::rawQuery(
        m,
        "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito, "
        "lmov_orden, lmov_tiplin, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (" +
            mov + ", '220505', 800100200, 0, 233000, 1, 'CXP', NOW(), 'bench', NOW(), 'bench'), (" +
            mov + ", '143505', 800100200, 200000, 0, 2, 'ST', NOW(), 'bench', NOW(), 'bench'), (" +
            mov + ", '240810', 800100200, 38000, 0, 3, 'IV', NOW(), 'bench', NOW(), 'bench'), (" +
            mov + ", '236540', 800100200, 0, 5000, 4, 'RF', NOW(), 'bench', NOW(), 'bench')");
    // For a multi-row INSERT this is the id of the first row, the payable. With consecutive ids,
    // 90 makes 92 the VAT line and 93 the withholding line, reached by the + 2 and + 3 that the
    // server adds.
    const std::string linea = std::to_string(mysql_insert_id(m));
    bench::rawQuery(
        m,
        "INSERT INTO movctb_doc_2026 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
        "ldoc_fecemi) VALUES (" +
            mov + ", " + linea +
            ", 'CM', 'PLANO', '2026/03/15', "
            "'2026/03/15')");
    bench::rawQuery(
        m, "INSERT INTO movctb_bas_2026 (mov_id, lmov_id, lbas_base, lbas_por) VALUES (" + mov +
               ", " + linea + " + 2, 200000, 19), (" + mov + ", " + linea + " + 3, 200000, 2.5)");
    benchmark::DoNotOptimize(primera);
    bench::rawQuery(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_GrabarCompra(benchmark::State& state) {
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    stock::grabar::Compra k;
    // Only the capture's id is passed, not its lines; the type, date and supplier set below repeat
    // those capturar wrote.
    k.tmpId = capturar(c);
    k.empresa = 1;
    k.usuario = "bench";
    k.tipo = "CM";
    k.numerar = true;
    k.fecha = 20260315;
    k.nit = 800100200;
    k.tasa = Decimal(1);
    state.ResumeTiming();
    stock::grabar::CompraGrabada g;
    std::string contexto;
    try {
      // asiento is passed as a function, so building the voucher falls inside the timed part.
      g = stock::grabar::escribirCompra(c, k, contexto, asiento);
    } catch (const std::exception& e) {
      // The loop has to be left after SkipWithError; returning also leaves out the item count of a
      // failed run.
      state.SkipWithError((contexto + ": " + e.what()).c_str());
      return;
    }
    benchmark::DoNotOptimize(g.cabId);
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

// Fixed counts give each side 50 purchases. Left to itself the library would choose the number by
// speed, and the tables would grow unevenly.
BENCHMARK(BM_FilasMultiples)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_GrabarCompra)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

}  // namespace

// The benchmarks are named as text here, so renaming either function means changing these strings
// too.
int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_compra_grabar", kDatabase, setUpDatabase,
                                "BM_GrabarCompra", "BM_FilasMultiples", "BM_GrabarCompra",
                                "multi-row statements (medians, real time)", 2);
}
